#include "gui/kit/numberbox.h"

#include "core/numerology/lookups.h"
#include "gui/kit/messages.h"

namespace veyra {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &NumberBox::filter);
}

void NumberBox::filter(const QString& text) {
    const NumberFilter f = FilterNumberInput(text);
    if (f.tooLong) {
        // A number is never cut short without a word: the box keeps what it held.
        setText(accepted_);
        ShowMessage(kTooLongMessage, {}, this);
        setFocus();
        return;
    }
    if (f.refused || f.kept != text) {
        const int cursor = cursorPosition();
        const int removed = static_cast<int>(text.size() - f.kept.size());
        setText(f.kept);
        setCursorPosition(qMax(0, cursor - removed));
    }
    accepted_ = f.kept;
    if (f.refused) {
        ShowMessage(kDigitsOnlyMessage, {}, this);
        setFocus();
    }
}

}  // namespace veyra
