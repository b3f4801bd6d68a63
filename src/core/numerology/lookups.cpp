#include "core/numerology/lookups.h"

#include <cmath>
#include <limits>

#include "core/data/referencetables.h"
#include "core/numerology/business.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

QString meaningLine(const VerdictText& row) { return MeaningLine(row.text, row.verdict); }

LookupResult incomplete() { return {QString(), kIncompleteMessage}; }

}  // namespace

std::optional<QString> LookUpNumberMeaning(const ReferenceTables& tables, std::int32_t n,
                                           NumberTable table) {
    const VerdictText* row = tables.number(n, table);
    if (!row) {
        return std::nullopt;
    }
    return meaningLine(*row);
}

NumberFilter FilterNumberInput(const QString& text) {
    NumberFilter f;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) {
            f.kept.append(c);
        } else {
            f.refused = true;
        }
    }
    f.kept.truncate(kNumberBoxMaxLength);
    return f;
}

std::optional<std::int32_t> ParseTypedNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double whole = std::nearbyint(value);
    if (whole > std::numeric_limits<std::int32_t>::max() ||
        whole < std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

LookupResult LookUp81(const ReferenceTables& tables, const QString& typed, NumberTable table) {
    const auto n = ParseTypedNumber(typed);
    if (!n) {
        return incomplete();
    }
    const std::int32_t number = ReduceTo81(*n);
    const auto meaning = LookUpNumberMeaning(tables, number, table);
    if (!meaning) {
        return incomplete();
    }
    return {QStringLiteral("数[") + QString::number(number) + QStringLiteral("]意义为：") + kCrLf +
                kCrLf + *meaning + kCrLf,
            {}};
}

LookupResult LookUpThreeTalent(const ReferenceTables& tables, const QString& tian, const QString& ren,
                               const QString& di) {
    const auto t = ParseTypedNumber(tian);
    const auto r = ParseTypedNumber(ren);
    const auto d = ParseTypedNumber(di);
    if (!t || !r || !d) {
        return incomplete();
    }
    const QString key = ThreeTalentKey(*t, *r, *d);
    const VerdictText* row = key.size() == 3 ? tables.threeTalent(key) : nullptr;
    if (!row) {
        return incomplete();
    }
    return {QStringLiteral("天、人、地[") + tian + QStringLiteral("、") + ren + QStringLiteral("、") +
                di + QStringLiteral("]五行为[") + key + QStringLiteral("]  ...意义为：") + kCrLf +
                kCrLf + meaningLine(*row) + kCrLf,
            {}};
}

LookupResult LookUpPairing(const ReferenceTables& tables, const QString& ren, const QString& wai) {
    const auto r = ParseTypedNumber(ren);
    const auto w = ParseTypedNumber(wai);
    if (!r || !w) {
        return incomplete();
    }
    const PairingKey key = PairingKeyOf(*r, *w);
    const PairingRow* row = tables.pairing(key.rens, key.wais);
    if (!row) {
        return incomplete();
    }
    return {QStringLiteral("人格、外格搭配[") + row->name + QLatin1Char(']') + kCrLf + kCrLf +
                QStringLiteral("解释为：") + kCrLf + kCrLf + meaningLine(row->meaning) + kCrLf,
            {}};
}

}  // namespace veyra
