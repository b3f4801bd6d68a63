#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace veyra {

class Database;
class ReferenceTables;
struct GridState;

// A stroke combination of a given name: the strokes of its first and second character
// (second is 0 for a one-character name).
struct Combo {
    std::int16_t first = 0;
    std::int16_t second = 0;
    bool operator==(const Combo&) const = default;
};

// Rows of the verdict tables that the search accepts: judged 吉 or 半吉, in id order.
struct GoodNumber {
    std::int16_t id = 0;
    QString verdict;
};
struct GoodPairing {
    std::int16_t rens = 0;
    std::int16_t wais = 0;
    QString verdict;
};
struct GoodTalent {
    QString key;  // elements of 天格, 人格, 地格
    QString verdict;
};

// The good 81 numbers of the personal table.
std::vector<GoodNumber> LoadGood81(const ReferenceTables& tables);
// The good person/outer pairings.
std::vector<GoodPairing> LoadGoodPairs(const ReferenceTables& tables);
// The good three-talent rows whose first element is that of 天格 `tiange`.
std::vector<GoodTalent> LoadGoodTalents(const ReferenceTables& tables, std::int32_t tiange);

// The 34 numbers that a two-character name's person and earth grids never take.
const std::array<std::int32_t, 34>& BadNumbers();
bool IsBadNumber(std::int32_t n);

// The person and earth grid numbers that no stored combination has: every number the
// personal 81-number table judges 凶, so that the search never offers a grid its own
// report calls 凶, and for a two-character name the fixed BadNumbers as well.
class AvoidedGridNumbers {
public:
    AvoidedGridNumbers(const ReferenceTables& tables, int givenLength);
    bool contains(std::int32_t n) const;

private:
    std::vector<std::int32_t> unlucky_;  // judged 凶 by the table, ascending
    bool fixedList_;
};

// The largest stroke count a combination stores.
inline constexpr std::int16_t kMaxComboStrokes = 31;

// Every stroke combination of a given name of `surname.mingLen` characters (1 or 2) for
// the surname of `surname` (xingLen, xingBh1, xingBh2) whose three talents, 总格 and
// person/outer pairing the tables judge 吉 or 半吉 and whose person and earth grids are
// not AvoidedGridNumbers, in the search order: three-talent rows
// in id order; person grid yang before yin, ascending; earth grid yang before yin,
// ascending. A combination appears once for every pair of matching number and pairing
// rows (nothing is merged). Other lengths give no combinations.
std::vector<Combo> FindBestCombos(const ReferenceTables& tables, const GridState& surname,
                                  const std::vector<GoodNumber>& good81,
                                  const std::vector<GoodPairing>& goodPairs);
// The same with the lists loaded from the tables.
std::vector<Combo> FindBestCombos(const ReferenceTables& tables, const GridState& surname);

// Why FindBestCombos finds nothing for `surname`: every stroke count (or pair) the search
// tries, counted by the first test it fails, and the advice to try the other length. CRLF
// line ends.
QString NoComboReason(const ReferenceTables& tables, const GridState& surname);

// The working tables of the naming window: tempsz (two characters) and tempdz (one).
// Storing empties the table first and writes every row in one transaction, in order.
void StoreCombos(Database& textlib, int givenLength, const std::vector<Combo>& combos);
void ClearCombos(Database& textlib, int givenLength);
// The stored rows in ID order.
std::vector<Combo> ReadCombos(Database& textlib, int givenLength);

}  // namespace veyra
