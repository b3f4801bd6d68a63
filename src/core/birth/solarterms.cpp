/*
 * Astronomy for the chart: converting between QDateTime and Julian days, estimating ΔT, and
 * getting the sun's apparent longitude and the equation of time from libnova. Callers pass and
 * receive UT Julian days, while positions are computed at dynamical time (UT plus ΔT).
 * SolarLongitudeMoment is the root finder behind SolarTermMoment and the chart's section search,
 * calling ApparentSolarLongitude several times per solve.
 */
#include "core/birth/solarterms.h"

#include <libnova/dynamical_time.h>
#include <libnova/nutation.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <array>
#include <cmath>

namespace veyra {

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

double wrap360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument, so negatives are shifted up, e.g. -30 gives 330.
    return r < 0 ? r + 360.0 : r;
}

// The signed difference a - b in (-180, 180].
double difference(double a, double b) {
    // 350 against 10 gives 180 − wrap360(−160) = −20: 350° lies 20° behind 10° across zero.
    return 180.0 - wrap360(180.0 - (a - b));
}

// The polynomial expressions of ΔT (seconds) of the decimal year y.
double deltaTOfYear(double y) {
    // Each branch uses its own centre year for t. Boundaries compare with <, so a year exactly on
    // one, such as 1920.0, takes the later branch.
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// Apparent longitude and the true obliquity of the ecliptic, both in degrees.
struct ApparentSun {
    double longitude;
    double obliquity;
};

ApparentSun apparentSun(double jdUt) {
    // libnova's solar and nutation calls receive the dynamical day, UT plus ΔT converted from
    // seconds to days.
    const double jde = jdUt + DeltaTSeconds(jdUt) / kSecondsPerDay;
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jde, &geometric);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    const double t = (jde - kJ2000) / 36525.0;
    // Corrections are summed in degrees: precession in arcseconds from t in Julian centuries since
    // J2000, nutation in longitude, and aberration scaled by the sun's distance R.
    const double precession = (5029.0966 * t + 1.11113 * t * t) / 3600.0;
    const double aberration = -20.4898 / 3600.0 / geometric.R;
    return {wrap360(geometric.L + precession + nutation.longitude + aberration),
            nutation.ecliptic + nutation.obliquity};
}

}  // namespace

QString SolarTermName(int index) {
    static const std::array<const char*, kSolarTermCount> names = {
        "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
        "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
        "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
    // at() throws for an index outside 0…23, unlike the mod-wrapped name functions of the chart
    // code.
    return QString::fromUtf8(names.at(static_cast<std::size_t>(index)));
}

double SolarTermLongitude(int index) {
    // Index 0 (小寒) is 285°, index 2 (立春) is 315°, and index 6 (清明) is 375, wrapped to 15°.
    return wrap360(285.0 + 15.0 * index);
}

double JulianDayOf(const QDateTime& utc) {
    // Only whole seconds since the epoch count; any milliseconds in the QDateTime are dropped.
    return kUnixEpochJd + static_cast<double>(utc.toSecsSinceEpoch()) / kSecondsPerDay;
}

QDateTime DateTimeOfJulianDay(double jd) {
    // Rounds to the nearest second, so a moment round-tripped through JulianDayOf keeps its
    // second.
    const auto seconds = static_cast<qint64>(std::llround((jd - kUnixEpochJd) * kSecondsPerDay));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

double DeltaTSeconds(double jdUt) {
    // The decimal year counts from J2000 in mean Gregorian years of 365.2425 days.
    return deltaTOfYear(2000.0 + (jdUt - kJ2000) / 365.2425);
}

double ApparentSolarLongitude(double jdUt) {
    return apparentSun(jdUt).longitude;
}

double SolarLongitudeMoment(double longitude, double jdGuess) {
    // Secant steps from the guess, kept inside a bracket of five days either side, where the
    // longitude grows about 1° a day and passes `longitude` once: a step that would leave
    // the bracket halves it instead. Four or five positions of the sun reach a thousandth of
    // a second.
    constexpr double kEnough = 1e-8;  // days
    double low = jdGuess - 5.0;
    double high = jdGuess + 5.0;
    double x0 = jdGuess;
    double f0 = difference(ApparentSolarLongitude(x0), longitude);
    (f0 < 0 ? low : high) = x0;
    double x1 = x0 - f0 / kMeanDailyMotion;
    for (int step = 0; step < 100 && high - low > kEnough; ++step) {
        if (!(x1 > low && x1 < high)) {
            x1 = (low + high) / 2;
        }
        const double f1 = difference(ApparentSolarLongitude(x1), longitude);
        (f1 < 0 ? low : high) = x1;
        const double slope = (f1 - f0) / (x1 - x0);
        // A slope that is not positive would send the secant the wrong way, so the step falls back
        // to the bracket's midpoint.
        const double next = slope > 0 ? x1 - f1 / slope : (low + high) / 2;
        if (std::abs(next - x1) < kEnough) {
            return next;
        }
        x0 = x1;
        f0 = f1;
        x1 = next;
    }
    // When 100 steps pass, or the bracket shrinks below kEnough without a converged step, the
    // bracket's midpoint is returned.
    return (low + high) / 2;
}

QDateTime SolarTermMoment(int year, int index) {
    // 小寒 falls near 6 January; every term follows about 15.2 days later.
    const QDateTime january6(QDate(year, 1, 6), QTime(0, 0), Qt::UTC);
    const double guess = JulianDayOf(january6) + index * 15.0 / kMeanDailyMotion;
    return DateTimeOfJulianDay(SolarLongitudeMoment(SolarTermLongitude(index), guess));
}

double EquationOfTimeMinutes(double jdUt) {
    // Right ascension comes from the apparent longitude and true obliquity, with the sun's
    // ecliptic latitude taken as zero.
    const ApparentSun sun = apparentSun(jdUt);
    const double lambda = sun.longitude * kDegree;
    const double epsilon = sun.obliquity * kDegree;
    const double rightAscension =
        std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kDegree;
    // Hour angle at Greenwich; apparent solar time there is the hour angle plus 12 hours.
    const double hourAngle = ln_get_apparent_sidereal_time(jdUt) * 15.0 - rightAscension;
    const double apparentMinutes = wrap360(hourAngle + 180.0) * 4.0;
    // Julian days begin at noon, so +0.5 gives the UT minutes since midnight. The minutes are
    // compared as degrees to wrap across midnight, and the result stays within ±720 minutes.
    const double utMinutes = (jdUt + 0.5 - std::floor(jdUt + 0.5)) * 1440.0;
    return difference(apparentMinutes / 4.0, utMinutes / 4.0) * 4.0;
}

}  // namespace veyra
