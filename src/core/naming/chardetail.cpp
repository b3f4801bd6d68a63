#include "core/naming/chardetail.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/report.h"

namespace veyra {

CharDetail ComposeCharDetail(const ReferenceTables& tables, const QString& input, DetailForm form) {
    CharDetail d;
    QString key = input;
    if (form == DetailForm::Naming) {
        const QStringList chars = SplitCharacters(input);
        key = chars.isEmpty() ? QString() : chars.first();
    } else {
        key = TrimBlanks(input);
    }
    if (key.isEmpty()) {
        d.message = kEmptyLookupMessage;
        return d;
    }
    const auto row = tables.character(key);
    if (!row) {
        d.message = MissingCharacterMessage(key, true);
        return d;
    }
    d.text = QStringLiteral("“") + row->zi + QStringLiteral("”") + QStringLiteral("繁体写法：") +
             row->traditional;
    if (form == DetailForm::Naming) {
        d.text += QStringLiteral("   读音：") + row->reading;
    }
    d.text += QStringLiteral("  笔画数：") + QString::number(row->strokes) +
              QStringLiteral("  五行为：") + row->element + kCrLf + kCrLf;
    d.text += row->meaning.isEmpty() ? kNoMeaningNotice : row->meaning;
    return d;
}

}  // namespace veyra
