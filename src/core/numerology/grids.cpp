#include "core/numerology/grids.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace veyra {

namespace {

const std::array<QString, 10>& elementTexts() {
    static const std::array<QString, 10> texts = {QStringLiteral("阳木"), QStringLiteral("阴木"),
                                                  QStringLiteral("阳火"), QStringLiteral("阴火"),
                                                  QStringLiteral("阳土"), QStringLiteral("阴土"),
                                                  QStringLiteral("阳金"), QStringLiteral("阴金"),
                                                  QStringLiteral("阳水"), QStringLiteral("阴水")};
    return texts;
}

// Sum of stroke counts in 16-bit arithmetic with overflow checking.
std::int16_t add16(std::int32_t a, std::int32_t b) {
    const std::int32_t sum = a + b;
    if (sum > std::numeric_limits<std::int16_t>::max() ||
        sum < std::numeric_limits<std::int16_t>::min()) {
        throw std::overflow_error("stroke count sum overflows 16 bits");
    }
    return static_cast<std::int16_t>(sum);
}

}  // namespace

void GridState::setGrids(const Grids& g) {
    tiange = g.tiange;
    renge = g.renge;
    dige = g.dige;
    zongge = g.zongge;
    waige = g.waige;
}

void GridState::clearName() {
    xingLen = mingLen = 0;
    xingBh1 = xingBh2 = mingBh1 = mingBh2 = 0;
    xingZi1.clear();
    xingZi2.clear();
    mingZi1.clear();
    mingZi2.clear();
}

std::optional<Grids> GridsFor(int xingLen, int mingLen, std::int16_t s1, std::int16_t s2,
                              std::int16_t g1, std::int16_t g2) {
    Grids g;
    if (xingLen == 1 && mingLen == 1) {
        g.tiange = add16(s1, 1);
        g.renge = add16(s1, g1);
        g.dige = add16(g1, 1);
        g.waige = 2;
        g.zongge = add16(s1, g1);
    } else if (xingLen == 1 && mingLen == 2) {
        g.tiange = add16(s1, 1);
        g.renge = add16(s1, g1);
        g.dige = add16(g1, g2);
        g.waige = add16(g2, 1);
        g.zongge = add16(add16(s1, g1), g2);
    } else if (xingLen == 2 && mingLen == 1) {
        g.tiange = add16(s1, s2);
        g.renge = add16(s2, g1);
        g.dige = add16(g1, 1);
        g.zongge = add16(add16(s1, s2), g1);
        g.waige = add16(add16(g.zongge, -g.renge), 1);
    } else if (xingLen == 2 && mingLen == 2) {
        g.tiange = add16(s1, s2);
        g.renge = add16(s2, g1);
        g.dige = add16(g1, g2);
        g.zongge = add16(add16(add16(s1, s2), g1), g2);
        g.waige = add16(g.zongge, -g.renge);  // the only case without + 1
    } else {
        return std::nullopt;
    }
    return g;
}

void ComputeGrids(GridState& state) {
    if (const auto g = GridsFor(state.xingLen, state.mingLen, state.xingBh1, state.xingBh2,
                                state.mingBh1, state.mingBh2)) {
        state.setGrids(*g);
    }
}

std::int16_t LastDigit(std::int32_t n) {
    std::int32_t d = n % 10;
    if (d == 0 && n >= 10) {
        d = 10;
    }
    return static_cast<std::int16_t>(d);
}

QString DigitElement(std::int16_t code) {
    if (code < 1 || code > 10) {
        return {};
    }
    return elementTexts()[static_cast<std::size_t>(code - 1)];
}

QString ElementDigit(const QString& element) {
    const auto& texts = elementTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == element) {
            return QString::number(i + 1);
        }
    }
    return {};
}

QString GridElement(std::int32_t n) {
    return DigitElement(LastDigit(n));
}

QChar GridElementChar(std::int32_t n) {
    const QString element = GridElement(n);
    return element.size() == 2 ? element.at(1) : QChar();
}

QString ThreeTalentKey(std::int32_t tiange, std::int32_t renge, std::int32_t dige) {
    QString key;
    for (const std::int32_t n : {tiange, renge, dige}) {
        const QChar c = GridElementChar(n);
        if (!c.isNull()) {
            key.append(c);
        }
    }
    return key;
}

PairingKey PairingKeyOf(std::int32_t renge, std::int32_t waige) {
    return {LastDigit(renge), LastDigit(waige)};
}

}  // namespace veyra
