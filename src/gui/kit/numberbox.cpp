#include "gui/kit/numberbox.h"

#include "gui/kit/messages.h"
#include "core/numerology/lookups.h"

namespace veyra {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kNumberBoxMaxLength);
    connect(this, &QLineEdit::textEdited, this, &NumberBox::filter);
}

void NumberBox::filter(const QString& text) {
    const NumberFilter f = FilterNumberInput(text);
    if (!f.refused) {
        return;
    }
    const int cursor = cursorPosition();
    const int removed = static_cast<int>(text.size() - f.kept.size());
    setText(f.kept);
    setCursorPosition(qMax(0, cursor - removed));
    ShowMessage(kDigitsOnlyMessage, {}, this);
    setFocus();
}

}  // namespace veyra
