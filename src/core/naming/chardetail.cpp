#include "core/naming/chardetail.h"

#include <QHash>

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/report.h"

namespace veyra {

QString NameMarkLine(const ReferenceTables::NameMark& mark, const QString& reading) {
    static const QHash<QString, QString> kSuit = {
        {QStringLiteral("宜"), QStringLiteral("宜用")},
        {QStringLiteral("可"), QStringLiteral("可用，但不算出色")},
        {QStringLiteral("忌"), QStringLiteral("不宜用于名字")}};
    static const QHash<QString, QString> kGender = {
        {QStringLiteral("男"), QStringLiteral("多用于男孩")},
        {QStringLiteral("女"), QStringLiteral("多用于女孩")},
        {QStringLiteral("中"), QStringLiteral("男女皆宜")}};
    QString line = QStringLiteral("起名：") + kSuit.value(mark.suit, mark.suit);
    if (mark.suit != u"忌") {
        line += QStringLiteral("  ") + kGender.value(mark.gender, mark.gender) +
                QStringLiteral("  风格：") + mark.style;
    }
    if (!mark.reading.isEmpty() && mark.reading != reading) {
        line += QStringLiteral("  名字中读：") + mark.reading;
    }
    return line;
}

CharDetail ComposeCharDetail(const ReferenceTables& tables, const QString& input, DetailForm form) {
    CharDetail d;
    QString key = input;
    if (form == DetailForm::Naming) {
        const QStringList chars = SplitCharacters(input);
        key = chars.isEmpty() ? QString() : chars.first();
    } else {
        key = NormalizeTyped(input);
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
              QStringLiteral("  五行为：") + row->element + kCrLf;
    if (row->otherStrokes > 0) {
        d.text += OtherStrokesNote(row->zi, row->otherStrokes) + kCrLf;
    }
    if (const auto mark = tables.nameMark(row->zi)) {
        d.text += NameMarkLine(*mark, row->reading) + kCrLf;
    }
    d.text += kCrLf;
    d.text += row->meaning.isEmpty() ? kNoMeaningNotice : row->meaning;
    return d;
}

}  // namespace veyra
