#include "core/numerology/lookups.h"

#include <QRegularExpression>

#include "core/data/referencetables.h"
#include "core/numerology/business.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

QString meaningLine(const VerdictText& row) {
    return MeaningLine(row.text, row.verdict);
}

LookupResult incomplete() {
    return {QString(), kIncompleteMessage};
}

}  // namespace

std::optional<QString> LookUpNumberMeaning(const ReferenceTables& tables, std::int32_t n,
                                           NumberTable table) {
    const VerdictText* row = tables.number(n, table);
    if (!row) {
        return std::nullopt;
    }
    return meaningLine(*row);
}

namespace {

// Full-width digits (０ … ９) as ASCII digits.
QString asciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) {
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        }
    }
    return out;
}

LookupResult refusedWith(const QString& message) {
    return {QString(), message};
}

}  // namespace

NumberFilter FilterNumberInput(const QString& text) {
    NumberFilter f;
    for (const QChar c : asciiDigits(text)) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) {
            f.kept.append(c);
        } else {
            f.refused = true;
        }
    }
    f.tooLong = f.kept.size() > kNumberBoxMaxLength;
    return f;
}

TypedNumber ReadTypedNumber(const QString& typed) {
    const QString text = asciiDigits(typed.trimmed());
    if (text.contains(QLatin1Char('.'))) {
        return {std::nullopt, kWholeNumberMessage};
    }
    if (text.isEmpty()) {
        return {std::nullopt, kIncompleteMessage};
    }
    static const QRegularExpression kDigits(QStringLiteral("\\A[0-9]+\\z"));
    if (!kDigits.match(text).hasMatch()) {
        return {std::nullopt,
                text.startsWith(QLatin1Char('-')) ? kOutOfRangeMessage : kDigitsOnlyMessage};
    }
    // The number boxes take eight digits; a longer number is said to be too long.
    qsizetype first = 0;
    while (first < text.size() - 1 && text[first] == QLatin1Char('0')) {
        ++first;
    }
    const QString digits = text.sliced(first);
    if (digits.size() > kNumberBoxMaxLength) {
        return {std::nullopt, kTooLongMessage};
    }
    const qlonglong value = digits.toLongLong();
    if (value < 1) {
        return {std::nullopt, kOutOfRangeMessage};
    }
    return {static_cast<std::int32_t>(value), {}};
}

LookupResult LookUp81(const ReferenceTables& tables, const QString& typed, NumberTable table) {
    const TypedNumber n = ReadTypedNumber(typed);
    if (!n.value) {
        return refusedWith(n.message);
    }
    const std::int32_t number = ReduceTo81(*n.value);
    const auto meaning = LookUpNumberMeaning(tables, number, table);
    if (!meaning) {
        return incomplete();
    }
    return {QStringLiteral("数[") + QString::number(number) + QStringLiteral("]意义为：") + kCrLf +
                kCrLf + *meaning + kCrLf,
            {}};
}

LookupResult LookUpThreeTalent(const ReferenceTables& tables, const QString& tian,
                               const QString& ren, const QString& di) {
    const TypedNumber numbers[] = {ReadTypedNumber(tian), ReadTypedNumber(ren),
                                   ReadTypedNumber(di)};
    for (const TypedNumber& n : numbers) {
        if (!n.value) {
            return refusedWith(n.message);
        }
    }
    const QString key = ThreeTalentKey(*numbers[0].value, *numbers[1].value, *numbers[2].value);
    const VerdictText* row = key.size() == 3 ? tables.threeTalent(key) : nullptr;
    if (!row) {
        return incomplete();
    }
    return {QStringLiteral("天、人、地[") + QString::number(*numbers[0].value) +
                QStringLiteral("、") + QString::number(*numbers[1].value) + QStringLiteral("、") +
                QString::number(*numbers[2].value) + QStringLiteral("]五行为[") + key +
                QStringLiteral("]  ...意义为：") + kCrLf + kCrLf + meaningLine(*row) + kCrLf,
            {}};
}

LookupResult LookUpPairing(const ReferenceTables& tables, const QString& ren, const QString& wai) {
    const TypedNumber r = ReadTypedNumber(ren);
    const TypedNumber w = ReadTypedNumber(wai);
    if (!r.value || !w.value) {
        return refusedWith(!r.value ? r.message : w.message);
    }
    const PairingKey key = PairingKeyOf(*r.value, *w.value);
    const PairingRow* row = tables.pairing(key.rens, key.wais);
    if (!row) {
        return incomplete();
    }
    return {QStringLiteral("人格、外格搭配[") + row->name + QLatin1Char(']') + kCrLf + kCrLf +
                QStringLiteral("解释为：") + kCrLf + kCrLf + meaningLine(row->meaning) + kCrLf,
            {}};
}

}  // namespace veyra
