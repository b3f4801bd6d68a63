#include "core/numerology/diagram.h"

#include "core/numerology/report.h"

namespace veyra {

namespace {

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// A stroke count left-padded with blanks to two characters.
QString padded2(std::int32_t n) {
    return QString::number(n).rightJustified(2, QLatin1Char(' '));
}

QString number(std::int32_t n) {
    return QString::number(n);
}

}  // namespace

QString ComposeDiagram(const GridState& s) {
    const QString rule = QString(60, QLatin1Char('-'));
    QString t = kCrLf;
    t += s.xingZi1 + s.xingZi2 + s.mingZi1 + s.mingZi2 + QStringLiteral("：") + kCrLf + kCrLf;
    t += rule + kCrLf;
    t += blanks(21) + s.xingZi1 + number(s.xingBh1) + kCrLf;
    if (s.xingLen == 2) {
        t += blanks(21) + s.xingZi2 + number(s.xingBh2) + kCrLf;
    }
    t += blanks(32) + QStringLiteral("天格 ") + number(s.tiange) + blanks(2) +
         GridElement(s.tiange) + kCrLf;
    t += QStringLiteral("      外格 ") + padded2(s.waige) + blanks(8) + s.mingZi1 +
         number(s.mingBh1) + kCrLf;
    t += blanks(6) + GridElement(s.waige) + blanks(22) + QStringLiteral("人格 ") + number(s.renge) +
         blanks(2) + GridElement(s.renge) + kCrLf;
    t += kCrLf;
    if (s.mingLen == 2) {
        t += blanks(21) + s.mingZi2 + padded2(s.mingBh2) + QStringLiteral("       地格 ");
    } else {
        t += blanks(21) + QStringLiteral("          地格 ");
    }
    t += number(s.dige) + blanks(2) + GridElement(s.dige) + kCrLf;
    t += rule + kCrLf;
    t += blanks(17) + QStringLiteral("   总格 ") + number(s.zongge) + blanks(2) +
         GridElement(s.zongge) + kCrLf;
    return t;
}

}  // namespace veyra
