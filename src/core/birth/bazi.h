#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

namespace veyra {

// The four pillars (八字) of a birth moment and the five elements of their characters.
//
// Conventions:
// - Year: the pillar changes at 立春 (apparent solar longitude 315°), not on 1 January or at
//   the lunar new year; 1984 after 立春 is 甲子.
// - Month: the pillar changes at each 节 (立春 315°, 惊蛰 345°, 清明 15°, … every 30°); the
//   month after 立春 is 寅. Its stem follows the year stem (五虎遁: 甲/己 years begin 丙寅).
// - The terms are moments in absolute time: the birth instant (local time minus the zone
//   offset) is compared with them, unaffected by the solar-time correction below.
// - Day: counted in the 60-day cycle from 2000-01-07, a 甲子 day (1949-10-01 is 甲子 as well).
//   The date is the birth's local date (after the solar-time correction, when asked for).
// - Hour: 23:00–00:59 is 子, 01:00–02:59 丑, …; its stem follows the day stem (五鼠遁: 甲/己
//   days begin 甲子). The hours run in one unbroken 60-hour cycle, so 23:00–23:59 always takes
//   the stem of the next day's 子 hour; only the day pillar depends on DayChange.
// - Solar time (optional, with a longitude): the mean-solar correction of 4 minutes per degree
//   east of the zone's meridian (15° per hour of offset), plus the equation of time from
//   libnova's sidereal time and the sun's apparent right ascension (true solar time).
// - Range: local dates from 1900-01-01 to 2100-12-31.

enum class Element { Metal, Wood, Water, Fire, Earth };  // 金 木 水 火 土, the order shown
inline constexpr int kElementCount = 5;

enum class DayChange {
    Midnight,  // the day pillar changes at 00:00 (23:00–23:59 keeps the day's own pillar)
    At23,      // the day pillar changes at 23:00, with the 子 hour
};

struct BirthInput {
    QDate date;  // local civil date and time in the zone below
    QTime time;
    int zoneMinutes = 480;            // offset from UTC; UTC+8 by default
    std::optional<double> longitude;  // east positive; when set, true solar time is used
    bool equationOfTime = true;       // with a longitude: add the equation of time
    DayChange dayChange = DayChange::Midnight;
};

struct Pillar {
    int stem = 0;    // 0 甲 … 9 癸
    int branch = 0;  // 0 子 … 11 亥
    bool operator==(const Pillar&) const = default;
};

QString StemName(int stem);
QString BranchName(int branch);
QString PillarName(const Pillar& p);
QString ElementName(Element e);
Element StemElement(int stem);
Element BranchElement(int branch);

// The hidden stems (藏干) of a branch, main stem first:
// 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊; 午 丁己; 未 己丁乙; 申 庚壬戊; 酉 辛;
// 戌 戊辛丁; 亥 壬甲. The main stem always has the branch's own element.
const std::vector<int>& HiddenStems(int branch);

// Counts per element, indexed by Element.
// - characters: among the eight characters, each stem and branch counting 1.
// - weighted (in halves, to stay exact): each of the four stems counts 1; each branch counts
//   through its hidden stems, the main one 1 and every other one 0.5.
struct ElementCounts {
    std::array<int, kElementCount> characters{};
    std::array<int, kElementCount> weightedHalves{};
};

struct BaZi {
    QString message;  // empty when computed; otherwise why not
    bool ok() const { return message.isEmpty(); }

    BirthInput input;
    QDateTime utc;                 // the birth instant
    QDateTime reckoning;           // local time the day and hour are read from (UTC-tagged, naive)
    double correctionMinutes = 0;  // reckoning minus civil time
    double equationOfTimeMinutes = 0;

    std::array<Pillar, 4> pillars{};  // year, month, day, hour
    int sectionTerm = 0;              // the 节 in force (index as in SolarTermName)
    QDateTime sectionStart;           // its moment, UTC
    int nextSectionTerm = 0;
    QDateTime nextSectionStart;

    ElementCounts counts;
    // Missing: no character of the eight has the element. Weak: the lowest weighted count
    // (every element tied at it); a missing element whose hidden stems also lack it is both.
    std::vector<Element> missing;
    std::vector<Element> weak;

    int dayMaster() const { return pillars[2].stem; }  // 日主: the day stem
    // The chart line by line (birth time, terms, pillars, counts, day master, missing and
    // weak elements), or the message; text() ends it with kTraditionNote.
    QString lines() const;
    QString text() const;
};

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

BaZi ComputeBaZi(const BirthInput& input);

// The elements a name is chosen to supply for a chart: the missing ones when the eight
// characters lack any, else the weak ones, in the order of Element. Nothing for a chart that
// was not computed, nor when all five elements are equally weak (no element stands out).
std::vector<Element> WantedElements(const BaZi& chart);

// One line for a form: "甲辰 丙寅 戊戌 庚申  日主戊土  缺水" (偏弱 when nothing is missing),
// or the message of a chart that was not computed.
QString ChartSummary(const BaZi& chart);

// "2024-02-04T16:27" (or with a space, or with seconds, which are kept) as a local date and
// time; nullopt when it is not one.
std::optional<QDateTime> ParseBirthDateTime(const QString& text);
// Why a typed date and time is none: kBirthFormatMessage when it is not in the form, or a
// message naming the day or the time of day that does not exist (2024-02-30, 24:00, 25:61);
// empty when it is one.
QString BirthDateTimeProblem(const QString& text);
// How far (in degrees) a birthplace may lie from its zone's meridian before the zone may be
// the wrong one (two hours of sun). A few places keep a zone much farther away (western
// Xinjiang on Beijing time, some 45°): the warning says so, and the chart is made as asked.
inline constexpr double kZoneLongitudeTolerance = 30.0;
// A warning when a birth with a longitude lies more than kZoneLongitudeTolerance from the
// meridian of its zone (a user abroad who kept UTC+8 would get a chart hours off); empty
// otherwise. The chart is computed all the same.
QString ZoneLongitudeWarning(const BirthInput& input);
// "+8", "8", "-5", "+5:30", "+0530" as minutes east of UTC (−12:00 … +14:00); nullopt otherwise.
std::optional<int> ParseZoneOffset(const QString& text);

extern const QString kBirthRangeMessage;
extern const QString kBirthFormatMessage;
extern const QString kZoneMessage;
extern const QString kLongitudeMessage;
// The note that ends every chart.
extern const QString kTraditionNote;

}  // namespace veyra
