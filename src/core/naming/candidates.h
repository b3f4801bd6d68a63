#pragma once

#include <QString>
#include <cstdint>

namespace veyra {

class ReferenceTables;
struct GridState;

// The positioning constraints of a naming run: a session value owned by the naming window.
struct PosState {
    bool pinyinFixed = false;  // pinyin positioning: keep the reading of an existing name
    bool firstFixed = false;   // the first given character is fixed
    bool secondFixed = false;  // the second given character is fixed
    QString firstCharacter;    // the fixed first character
    QString secondCharacter;   // the fixed second character
    QString firstPinyin;       // plain pinyin of the first and second character to keep
    QString secondPinyin;

    // Clears the three flags (what closing the naming window does).
    void clearFlags() { pinyinFixed = firstFixed = secondFixed = false; }
};

// Which characters the candidate lists offer, by the name marks (table namemark). Either
// way those marked 宜 come first, then those marked 可, each group in table order.
enum class CandidateChoice {
    Suitable,  // only those marked 宜 or 可 (every one when the table has no marks at all);
               // a block says how many it leaves out
    All,       // also the characters without a mark (rare in names), then those marked 忌
};

// The candidate characters of the chosen combination (state.mingLen, mingBh1, mingBh2)
// under the positioning constraints: for each position, the characters of its stroke count
// in five blocks 金 木 水 火 土, or the fixed character with its strokes and element, or a
// 注意 line when the fixed character's strokes do not fit. CRLF line ends.
QString ComposeCandidates(const ReferenceTables& tables, const GridState& state,
                          const PosState& pos, CandidateChoice choice = CandidateChoice::Suitable);

// One element block of a listing: "五行为金的有：", then every character of the table with
// those strokes and that element (in table order) followed by two blanks.
QString CandidateBlock(const ReferenceTables& tables, std::int16_t strokes, const QString& element,
                       const QString& pinyin);

}  // namespace veyra
