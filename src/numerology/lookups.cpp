#include "numerology/lookups.h"

#include <cmath>
#include <limits>

#include "data/database.h"
#include "numerology/business.h"
#include "numerology/grids.h"
#include "numerology/report.h"

namespace veyra {

namespace {

QString meaningLine(const Statement& st) { return MeaningLine(st.text("text"), st.text("jixiong")); }

LookupResult incomplete() { return {QString(), kIncompleteMessage}; }

}  // namespace

std::optional<QString> LookUpNumberMeaning(Database& textlib, std::int32_t n, NumberTable table) {
    Statement st = textlib.prepare(table == NumberTable::Personal
                                       ? "SELECT text, jixiong FROM \"81gr\" WHERE id = ?"
                                       : "SELECT text, jixiong FROM \"81gs\" WHERE id = ?");
    st.bind(1, n);
    if (!st.next()) {
        return std::nullopt;
    }
    return meaningLine(st);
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

LookupResult LookUp81(Database& textlib, const QString& typed, NumberTable table) {
    const auto n = ParseTypedNumber(typed);
    if (!n) {
        return incomplete();
    }
    const std::int32_t number = ReduceTo81(*n);
    const auto meaning = LookUpNumberMeaning(textlib, number, table);
    if (!meaning) {
        return incomplete();
    }
    return {QStringLiteral("数[") + QString::number(number) + QStringLiteral("]意义为：") + kCrLf +
                kCrLf + *meaning + kCrLf,
            {}};
}

LookupResult LookUpThreeTalent(Database& textlib, const QString& tian, const QString& ren,
                               const QString& di) {
    const auto t = ParseTypedNumber(tian);
    const auto r = ParseTypedNumber(ren);
    const auto d = ParseTypedNumber(di);
    if (!t || !r || !d) {
        return incomplete();
    }
    const QString key = ThreeTalentKey(*t, *r, *d);
    Statement st =
        textlib.prepare("SELECT text, jixiong FROM \"3cai\" WHERE fivegwx = ? ORDER BY id");
    st.bind(1, key);
    if (key.size() != 3 || !st.next()) {
        return incomplete();
    }
    return {QStringLiteral("天、人、地[") + tian + QStringLiteral("、") + ren + QStringLiteral("、") +
                di + QStringLiteral("]五行为[") + key + QStringLiteral("]  ...意义为：") + kCrLf +
                kCrLf + meaningLine(st) + kCrLf,
            {}};
}

LookupResult LookUpPairing(Database& textlib, const QString& ren, const QString& wai) {
    const auto r = ParseTypedNumber(ren);
    const auto w = ParseTypedNumber(wai);
    if (!r || !w) {
        return incomplete();
    }
    const PairingKey key = PairingKeyOf(*r, *w);
    Statement st = textlib.prepare(
        "SELECT rwgeshu, text, jixiong FROM renandwai WHERE rens = ? AND wais = ? ORDER BY id");
    st.bind(1, key.rens).bind(2, key.wais);
    if (!st.next()) {
        return incomplete();
    }
    return {QStringLiteral("人格、外格搭配[") + st.text("rwgeshu") + QLatin1Char(']') + kCrLf + kCrLf +
                QStringLiteral("解释为：") + kCrLf + kCrLf + meaningLine(st) + kCrLf,
            {}};
}

}  // namespace veyra
