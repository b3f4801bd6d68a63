#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace veyra {

// The five grid numbers of a name.
struct Grids {
    std::int32_t tiange = 0;  // 天格
    std::int32_t renge = 0;   // 人格
    std::int32_t dige = 0;    // 地格
    std::int32_t zongge = 0;  // 总格
    std::int32_t waige = 0;   // 外格
    bool operator==(const Grids&) const = default;
};

// The name being analysed or named: a session value owned by the window that starts the
// work and handed to the windows it opens and to the main window's grid panel.
// Key to the field names: xing = surname, ming = given name, Len = number of characters,
// Bh = stroke count (笔画), Zi = character (字); 1 and 2 are the first and second character.
struct GridState {
    std::int16_t xingLen = 0;  // surname length, 1 or 2
    std::int16_t mingLen = 0;  // given-name length, 1 or 2
    std::int16_t xingBh1 = 0;  // strokes of the surname's first character
    std::int16_t xingBh2 = 0;  // strokes of the surname's second character (compound surname)
    std::int16_t mingBh1 = 0;  // strokes of the given name's first character
    std::int16_t mingBh2 = 0;  // strokes of the given name's second character
    QString xingZi1;           // the surname's characters
    QString xingZi2;
    QString mingZi1;  // the given name's characters
    QString mingZi2;
    std::int32_t tiange = 0;
    std::int32_t renge = 0;
    std::int32_t dige = 0;
    std::int32_t zongge = 0;
    std::int32_t waige = 0;

    Grids grids() const { return {tiange, renge, dige, zongge, waige}; }
    void setGrids(const Grids& g);
    // Clears lengths, stroke counts and characters; the grid numbers keep their values.
    void clearName();
};

// The five grids for surname length 1 or 2 and given-name length 1 or 2; nothing for any
// other pair of lengths. Sums are formed in 16-bit arithmetic; an overflow throws
// std::overflow_error (real stroke counts never overflow).
std::optional<Grids> GridsFor(int xingLen, int mingLen, std::int16_t s1, std::int16_t s2,
                              std::int16_t g1, std::int16_t g2);
// Computes the grids of `state` into it; other lengths leave the grid numbers untouched.
void ComputeGrids(GridState& state);

// Digit code 1..10 of a grid number (0 only for 0 itself; negative numbers keep their sign).
std::int16_t LastDigit(std::int32_t n);
// "阳木" … "阴水" for digit codes 1..10, empty otherwise.
QString DigitElement(std::int16_t code);
// The digit code (as decimal text) of an element text, empty when it is none of the ten.
QString ElementDigit(const QString& element);
// The element text of a grid number.
QString GridElement(std::int32_t n);
// The element character (木 火 土 金 水) of a grid number; a null character for 0.
QChar GridElementChar(std::int32_t n);
// Three-talent key: element characters of 天格, 人格 and 地格, such as 木火土.
QString ThreeTalentKey(std::int32_t tiange, std::int32_t renge, std::int32_t dige);

// Person/outer pairing key: digit codes of 人格 and 外格.
struct PairingKey {
    std::int16_t rens = 0;
    std::int16_t wais = 0;
};
PairingKey PairingKeyOf(std::int32_t renge, std::int32_t waige);

}  // namespace veyra
