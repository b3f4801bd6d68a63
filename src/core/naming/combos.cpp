#include "core/naming/combos.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/data/database.h"
#include "core/data/referencetables.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

bool isGood(const QString& verdict) {
    return verdict == QStringLiteral("吉") || verdict == QStringLiteral("半吉");
}

// The grid numbers of one element character of a polarity: d, d + 10, … (count numbers).
std::int32_t digitCode(const QString& polarity, QChar element) {
    return ElementDigit(polarity + element).toInt();
}

const QString kPolarities[2] = {QStringLiteral("阳"), QStringLiteral("阴")};

// Every stored combination for one candidate pair: once per matching (number, pairing).
void addMatches(std::vector<Combo>& out, const GridState& s, const Combo& combo,
                const std::vector<GoodNumber>& good81, const std::vector<GoodPairing>& goodPairs) {
    // The grids by the analysis's own formulas (variants A to D).
    const Grids g =
        *GridsFor(s.xingLen, s.mingLen, s.xingBh1, s.xingBh2, combo.first, combo.second);
    const std::int32_t total = g.zongge;
    const std::int16_t rens = LastDigit(g.renge);
    const std::int16_t wais = LastDigit(g.waige);
    for (const GoodNumber& number : good81) {
        if (number.id != total) {
            continue;
        }
        for (const GoodPairing& pair : goodPairs) {
            if (pair.rens == rens && pair.wais == wais && total < 81) {
                out.push_back(combo);
            }
        }
    }
}

}  // namespace

std::vector<GoodNumber> LoadGood81(const ReferenceTables& tables) {
    std::vector<GoodNumber> good;
    for (const NumberRow& row : tables.numberRows(NumberTable::Personal)) {
        if (isGood(row.meaning.verdict)) {
            good.push_back({static_cast<std::int16_t>(row.id), row.meaning.verdict});
        }
    }
    return good;
}

std::vector<GoodPairing> LoadGoodPairs(const ReferenceTables& tables) {
    std::vector<GoodPairing> good;
    for (const PairingRow& row : tables.pairingRows()) {
        if (isGood(row.meaning.verdict)) {
            good.push_back({static_cast<std::int16_t>(row.rens),
                            static_cast<std::int16_t>(row.wais), row.meaning.verdict});
        }
    }
    return good;
}

std::vector<GoodTalent> LoadGoodTalents(const ReferenceTables& tables, std::int32_t tiange) {
    const QChar heaven = GridElementChar(tiange);
    std::vector<GoodTalent> good;
    for (const TalentRow& row : tables.talentRows()) {
        if (!row.key.isEmpty() && row.key.at(0) == heaven && isGood(row.meaning.verdict)) {
            good.push_back({row.key, row.meaning.verdict});
        }
    }
    return good;
}

const std::array<std::int32_t, 34>& BadNumbers() {
    static constexpr std::array<std::int32_t, 34> kBad = {
        2,  4,  9,  10, 12, 14, 19, 20, 22, 26, 27, 28, 34, 40, 42, 43, 44,
        46, 53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 74, 75, 76, 78, 79, 80};
    return kBad;
}

bool IsBadNumber(std::int32_t n) {
    const auto& bad = BadNumbers();
    return std::find(bad.begin(), bad.end(), n) != bad.end();
}

AvoidedGridNumbers::AvoidedGridNumbers(const ReferenceTables& tables, int givenLength)
    : fixedList_(givenLength == 2) {
    for (const NumberRow& row : tables.numberRows(NumberTable::Personal)) {
        if (row.meaning.verdict == QStringLiteral("凶")) {
            unlucky_.push_back(row.id);
        }
    }
    std::sort(unlucky_.begin(), unlucky_.end());
}

bool AvoidedGridNumbers::contains(std::int32_t n) const {
    return (fixedList_ && IsBadNumber(n)) ||
           std::binary_search(unlucky_.begin(), unlucky_.end(), n);
}

std::vector<Combo> FindBestCombos(const ReferenceTables& tables, const GridState& s,
                                  const std::vector<GoodNumber>& good81,
                                  const std::vector<GoodPairing>& goodPairs) {
    std::vector<Combo> out;
    const bool known = (s.xingLen == 1 || s.xingLen == 2) && (s.mingLen == 1 || s.mingLen == 2);
    if (!known) {
        return out;
    }
    // The grids of the surname alone: 天格, and the part of 人格 the surname gives.
    const Grids surnameOnly = *GridsFor(s.xingLen, s.mingLen, s.xingBh1, s.xingBh2, 0, 0);
    const bool twoGiven = s.mingLen == 2;
    const AvoidedGridNumbers avoided(tables, s.mingLen);
    for (const GoodTalent& talent : LoadGoodTalents(tables, surnameOnly.tiange)) {
        if (talent.key.size() != 3) {
            continue;
        }
        for (const QString& p1 : kPolarities) {
            const std::int32_t d1 = digitCode(p1, talent.key.at(1));
            for (std::int32_t i = 0; i <= 4; ++i) {
                const std::int32_t person = d1 + 10 * i;
                const std::int32_t g1 = person - surnameOnly.renge;
                if (g1 < 1 || avoided.contains(person)) {
                    continue;
                }
                for (const QString& p2 : kPolarities) {
                    const std::int32_t d2 = digitCode(p2, talent.key.at(2));
                    for (std::int32_t j = 0; j <= 5; ++j) {
                        const std::int32_t earth = d2 + 10 * j;
                        if (twoGiven) {
                            const std::int32_t g2 = earth - g1;
                            if (g2 < 1 || avoided.contains(earth) || g1 > kMaxComboStrokes ||
                                g2 > kMaxComboStrokes) {
                                continue;
                            }
                            addMatches(
                                out, s,
                                {static_cast<std::int16_t>(g1), static_cast<std::int16_t>(g2)},
                                good81, goodPairs);
                        } else if (earth == g1 + 1 && g1 <= kMaxComboStrokes &&
                                   !avoided.contains(earth)) {
                            addMatches(out, s, {static_cast<std::int16_t>(g1), 0}, good81,
                                       goodPairs);
                        }
                    }
                }
            }
        }
    }
    return out;
}

std::vector<Combo> FindBestCombos(const ReferenceTables& tables, const GridState& surname) {
    return FindBestCombos(tables, surname, LoadGood81(tables), LoadGoodPairs(tables));
}

namespace {

// Whether the search's candidates d + 10·i (i = 0 … steps, d the number's own digit code)
// reach the grid number n.
bool withinSteps(std::int32_t n, int steps) {
    return n >= 1 && (n - LastDigit(n)) / 10 <= steps;
}

}  // namespace

QString NoComboReason(const ReferenceTables& tables, const GridState& s) {
    // The tests of the search, in the order the reason names them.
    enum Test { Talents, AvoidedGrid, Total, Pairing, TestCount };
    std::array<int, TestCount> failed{};
    int tried = 0;
    const bool twoGiven = s.mingLen == 2;
    const AvoidedGridNumbers avoided(tables, s.mingLen);
    for (std::int16_t g1 = 1; g1 <= kMaxComboStrokes; ++g1) {
        for (std::int16_t g2 = twoGiven ? 1 : 0; g2 <= (twoGiven ? kMaxComboStrokes : 0); ++g2) {
            const std::optional<Grids> g =
                GridsFor(s.xingLen, s.mingLen, s.xingBh1, s.xingBh2, g1, g2);
            if (!g) {
                return {};
            }
            if (!withinSteps(g->renge, 4) || !withinSteps(g->dige, 5)) {
                continue;  // beyond the numbers the search tries
            }
            ++tried;
            const VerdictText* talent =
                tables.threeTalent(ThreeTalentKey(g->tiange, g->renge, g->dige));
            const VerdictText* total = tables.number(g->zongge, NumberTable::Personal);
            const PairingKey key = PairingKeyOf(g->renge, g->waige);
            const PairingRow* pairing = tables.pairing(key.rens, key.wais);
            if (talent == nullptr || !isGood(talent->verdict)) {
                ++failed[Talents];
            } else if (avoided.contains(g->renge) || avoided.contains(g->dige)) {
                ++failed[AvoidedGrid];
            } else if (g->zongge >= 81 || total == nullptr || !isGood(total->verdict)) {
                ++failed[Total];
            } else if (pairing == nullptr || !isGood(pairing->meaning.verdict)) {
                ++failed[Pairing];
            }
        }
    }
    const QString tests[TestCount] = {
        QStringLiteral("三才配置不吉的%1种"), QStringLiteral("人格或地格是凶数的%1种"),
        QStringLiteral("总格不吉的%1种"), QStringLiteral("人格与外格的搭配不吉的%1种")};
    QStringList parts;
    for (int t = 0; t < TestCount; ++t) {
        if (failed[static_cast<std::size_t>(t)] > 0) {
            parts.append(tests[t].arg(failed[static_cast<std::size_t>(t)]));
        }
    }
    return QStringLiteral("“%1”姓取%2名，没有一种笔画组合能通过全部检验。程序试过的%3种%4中，")
               .arg(s.xingZi1 + s.xingZi2,
                    twoGiven ? QStringLiteral("双字") : QStringLiteral("单字"))
               .arg(tried)
               .arg(twoGiven ? QStringLiteral("笔画组合") : QStringLiteral("笔画")) +
           parts.join(QStringLiteral("，")) +
           QStringLiteral("（每种组合只按它没有通过的第一项计）。") + kCrLf +
           QStringLiteral("可以改起%1名试一下。")
               .arg(twoGiven ? QStringLiteral("单字") : QStringLiteral("双字"));
}

namespace {
const char* comboTable(int givenLength) {
    return givenLength == 1 ? "tempdz" : "tempsz";
}
}  // namespace

void ClearCombos(Database& textlib, int givenLength) {
    textlib.exec(std::string("DELETE FROM ") + comboTable(givenLength));
}

void StoreCombos(Database& textlib, int givenLength, const std::vector<Combo>& combos) {
    Transaction tx(textlib);
    ClearCombos(textlib, givenLength);
    Statement insert =
        textlib.prepare(givenLength == 1 ? "INSERT INTO tempdz (mingone) VALUES (?)"
                                         : "INSERT INTO tempsz (mingone, mingtwo) VALUES (?, ?)");
    for (const Combo& c : combos) {
        insert.bind(1, c.first);
        if (givenLength != 1) {
            insert.bind(2, c.second);
        }
        insert.run();
        insert.reset();
    }
    tx.commit();
}

std::vector<Combo> ReadCombos(Database& textlib, int givenLength) {
    std::vector<Combo> combos;
    Statement st =
        textlib.prepare(givenLength == 1 ? "SELECT mingone FROM tempdz ORDER BY ID"
                                         : "SELECT mingone, mingtwo FROM tempsz ORDER BY ID");
    while (st.next()) {
        combos.push_back({static_cast<std::int16_t>(st.integer("mingone")),
                          givenLength == 1 ? std::int16_t{0}
                                           : static_cast<std::int16_t>(st.integer("mingtwo"))});
    }
    return combos;
}

}  // namespace veyra
