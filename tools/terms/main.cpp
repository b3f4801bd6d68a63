// veyra-terms: the moments of the twelve 节 (the terms that open the months of the four
// pillars) from 1899 to 2101, computed with the program's own routine, written as a C++
// table that the core compiles in. A birth chart then looks its month up instead of
// computing the sun's position a dozen times.
//
//   veyra-terms FILE

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <cstdio>

#include "core/birth/solarterms.h"

using namespace veyra;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: veyra-terms FILE\n");
        return 64;
    }
    QByteArray out =
        "// Generated at build time by veyra-terms (tools/terms) with SolarLongitudeMoment; do "
        "not edit.\n"
        "// Each row: the moment (Julian day, UT) a 节 begins, and its month (0 寅 ... 11 丑).\n";
    int rows = 0;
    for (int year = kFirstTabulatedYear; year <= kLastTabulatedYear; ++year) {
        // The 节 of a calendar year, in order: 小寒 (month 11 丑), 立春 (0 寅), … 大雪 (10 子).
        for (int index = 0; index < kSolarTermCount; index += 2) {
            const double longitude = SolarTermLongitude(index);
            const QDateTime january6(QDate(year, 1, 6), QTime(0, 0), Qt::UTC);
            const double guess = JulianDayOf(january6) + index * 15.0 / kMeanDailyMotion;
            const double jd = SolarLongitudeMoment(longitude, guess);
            const int month =
                static_cast<int>(std::lround(std::fmod(longitude - 315.0 + 720.0, 360.0) / 30.0)) %
                12;
            out += QByteArray("{") + QByteArray::number(jd, 'f', 10) + ", " +
                   QByteArray::number(month) + "},\n";
            ++rows;
        }
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "veyra-terms: cannot write %s\n", argv[1]);
        return 74;
    }
    std::fprintf(stderr, "veyra-terms: %d terms\n", rows);
    return 0;
}
