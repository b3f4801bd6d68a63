#pragma once

#include <QDateTime>
#include <QString>

namespace veyra {

// The solar terms (节气) from the apparent position of the sun, computed with libnova.
//
// Instants are Julian days of Universal Time (UT). The sun's apparent ecliptic longitude is
// libnova's VSOP87 geometric longitude (referred to the J2000 ecliptic and equinox), carried
// to the equinox of the date by the general precession in longitude, plus the nutation in
// longitude and the annual aberration (-20.4898″ / R). The planetary theory runs on
// Terrestrial Time; UT is converted with the polynomial expressions of ΔT fitted to the
// observed values (1860 onwards, extrapolated beyond today). No table of dates is used: a
// term is the moment, found by bisection to well under a second, at which the apparent
// longitude reaches a multiple of 15°.

inline constexpr int kSolarTermCount = 24;
// The sun's mean motion in longitude, degrees per day.
inline constexpr double kMeanDailyMotion = 0.9856474;

// The terms in calendar order, 0 小寒 (285°), 1 大寒 (300°), 2 立春 (315°), … 23 冬至 (270°).
QString SolarTermName(int index);
double SolarTermLongitude(int index);
// Whether the term opens a month of the four pillars (节: 立春, 惊蛰, 清明, …, 小寒, the even
// indices) rather than falling in its middle (中气).
inline bool IsSectionTerm(int index) {
    return index % 2 == 0;
}

// Conversions between a UTC date and time and a Julian day.
double JulianDayOf(const QDateTime& utc);
QDateTime DateTimeOfJulianDay(double jd);  // UTC, to the nearest second

// ΔT = TT - UT in seconds.
double DeltaTSeconds(double jdUt);

// The sun's apparent geocentric ecliptic longitude, in degrees in [0, 360).
double ApparentSolarLongitude(double jdUt);

// The moment (UT) at which the apparent longitude reaches `longitude`, searched within five
// days either side of `jdGuess`.
double SolarLongitudeMoment(double longitude, double jdGuess);

// The years whose 节 veyra-terms computes at build time for the birth charts (their range,
// 1900 to 2100, and a year either side).
inline constexpr int kFirstTabulatedYear = 1899;
inline constexpr int kLastTabulatedYear = 2101;

// Term `index` (0–23) of the Gregorian `year`, as a UTC date and time.
QDateTime SolarTermMoment(int year, int index);

// The equation of time (apparent minus mean solar time) in minutes: the sun's hour angle from
// libnova's apparent sidereal time and the sun's apparent right ascension.
double EquationOfTimeMinutes(double jdUt);

}  // namespace veyra
