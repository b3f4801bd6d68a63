// Birth charts: solar terms from the sun's apparent longitude, the four pillars and their
// five elements.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/birth/bazi.h"
#include "core/birth/solarterms.h"

using namespace veyra;

namespace {

QDateTime beijing(const char* text) {
    QDateTime t =
        QDateTime::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    t.setTimeSpec(Qt::UTC);
    return t.addSecs(-8 * 3600);
}

BirthInput birth(const char* when, int zoneHours = 8, std::optional<double> longitude = {},
                 DayChange change = DayChange::Midnight) {
    const auto parsed = ParseBirthDateTime(QString::fromUtf8(when));
    BirthInput in;
    if (parsed) {
        in.date = parsed->date();
        in.time = parsed->time();
    }
    in.zoneMinutes = zoneHours * 60;
    in.longitude = longitude;
    in.dayChange = change;
    return in;
}

QString pillars(const BaZi& b) {
    QStringList names;
    for (const Pillar& p : b.pillars) {
        names << PillarName(p);
    }
    return names.join(QLatin1Char(' '));
}

QString elements(const std::vector<Element>& list) {
    QString s;
    for (const Element e : list) {
        s += ElementName(e);
    }
    return s;
}

}  // namespace

// Published times (Beijing time, to the minute) of terms in several years.
TEST(SolarTerms, MatchPublishedTimesWithinTwoMinutes) {
    struct Case {
        int year;
        const char* term;
        const char* published;
    };
    const Case cases[] = {
        {2024, "立春", "2024-02-04 16:27"}, {2023, "冬至", "2023-12-22 11:27"},
        {2024, "春分", "2024-03-20 11:06"}, {2024, "夏至", "2024-06-21 04:51"},
        {2024, "惊蛰", "2024-03-05 10:23"}, {2025, "立春", "2025-02-03 22:10"},
        {2000, "立春", "2000-02-04 20:40"}, {2023, "秋分", "2023-09-23 14:50"},
    };
    for (const Case& c : cases) {
        int index = 0;
        while (SolarTermName(index) != QString::fromUtf8(c.term)) {
            ++index;
        }
        const QDateTime computed = SolarTermMoment(c.year, index);
        const qint64 off = beijing(c.published).secsTo(computed);
        EXPECT_LE(std::abs(off), 120) << c.term << ' ' << c.published << " computed "
                                      << qPrintable(computed.toString(Qt::ISODate));
    }
}

// Every term of a year lies 14 to 16.5 days after the one before, at its longitude.
TEST(SolarTerms, TermsOfAYearAreInOrderAtTheirLongitudes) {
    for (const int year : {1900, 1950, 2024, 2100}) {
        QDateTime previous;
        for (int i = 0; i < kSolarTermCount; ++i) {
            const QDateTime t = SolarTermMoment(year, i);
            ASSERT_EQ(t.date().year(), year) << i;
            const double lambda = ApparentSolarLongitude(JulianDayOf(t));
            EXPECT_NEAR(std::remainder(lambda - SolarTermLongitude(i), 360.0), 0.0, 0.001);
            if (previous.isValid()) {
                const double days = previous.secsTo(t) / 86400.0;
                EXPECT_GT(days, 14.0) << year << ' ' << i;
                EXPECT_LT(days, 16.5) << year << ' ' << i;
            }
            previous = t;
        }
    }
}

// The equation of time at its extremes (published almanac values, minutes).
TEST(SolarTerms, EquationOfTime) {
    struct Case {
        const char* utc;
        double minutes;
    };
    const Case cases[] = {
        {"2024-02-11 12:00", -14.2},
        {"2024-11-03 12:00", 16.4},
        {"2024-04-15 12:00", 0.0},
    };
    for (const Case& c : cases) {
        QDateTime t =
            QDateTime::fromString(QString::fromUtf8(c.utc), QStringLiteral("yyyy-MM-dd HH:mm"));
        t.setTimeSpec(Qt::UTC);
        EXPECT_NEAR(EquationOfTimeMinutes(JulianDayOf(t)), c.minutes, 0.3) << c.utc;
    }
}

// Charts worked by hand. 立春 2024 at 16:27 and 惊蛰 at 10:23 Beijing time; 2024-02-04 is a
// 戊戌 day, 2024-02-10 a 甲辰 day, 1949-10-01 a 甲子 day, 1900-01-01 a 甲戌 day.
TEST(BaZi, PillarsOfHandWorkedCharts) {
    struct Case {
        const char* when;
        int zone;
        std::optional<double> longitude;
        DayChange change;
        const char* expected;
        const char* why;
    };
    const auto midnight = DayChange::Midnight;
    const Case cases[] = {
        {"2024-02-04T16:20",
         8,
         {},
         midnight,
         "癸卯 乙丑 戊戌 庚申",
         "before 立春: 癸卯 year, 丑 month"},
        {"2024-02-04T16:35", 8, {}, midnight, "甲辰 丙寅 戊戌 庚申", "after 立春: 甲辰 year, 丙寅"},
        {"2024-02-04T09:00", 0, {}, midnight, "甲辰 丙寅 戊戌 丁巳", "UTC: after 立春 (08:27 UTC)"},
        {"2024-02-04T08:00", 0, {}, midnight, "癸卯 乙丑 戊戌 丙辰", "UTC: before 立春"},
        {"2024-03-05T10:00", 8, {}, midnight, "甲辰 丙寅 戊辰 丁巳", "before 惊蛰"},
        {"2024-03-05T10:45", 8, {}, midnight, "甲辰 丁卯 戊辰 丁巳", "after 惊蛰"},
        {"2024-02-10T00:30", 8, {}, midnight, "甲辰 丙寅 甲辰 甲子", "early 子 of a 甲 day"},
        {"2024-02-10T23:30", 8, {}, midnight, "甲辰 丙寅 甲辰 丙子", "late 子, day kept"},
        {"2024-02-10T23:30", 8, {}, DayChange::At23, "甲辰 丙寅 乙巳 丙子", "late 子, next day"},
        {"2024-02-10T23:10", 8, 116.4, midnight, "甲辰 丙寅 甲辰 乙亥",
         "true solar time 22:41 is still 亥"},
        {"1949-10-01T15:00", 8, {}, midnight, "己丑 癸酉 甲子 壬申", "before 寒露: 酉 month"},
        {"1900-01-01T00:30", 8, {}, midnight, "己亥 丙子 甲戌 甲子", "before 小寒 and 立春 1900"},
    };
    for (const Case& c : cases) {
        const BaZi b = ComputeBaZi(birth(c.when, c.zone, c.longitude, c.change));
        ASSERT_TRUE(b.ok()) << c.when << ' ' << qPrintable(b.message);
        EXPECT_EQ(pillars(b), QString::fromUtf8(c.expected)) << c.when << ": " << c.why;
    }
}

TEST(BaZi, SectionTermsAroundTheBirth) {
    const BaZi b = ComputeBaZi(birth("2024-02-20T12:00"));
    EXPECT_EQ(SolarTermName(b.sectionTerm), QStringLiteral("立春"));
    EXPECT_EQ(SolarTermName(b.nextSectionTerm), QStringLiteral("惊蛰"));
    EXPECT_LE(std::abs(beijing("2024-02-04 16:27").secsTo(b.sectionStart)), 120);
    EXPECT_LE(std::abs(beijing("2024-03-05 10:23").secsTo(b.nextSectionStart)), 120);
}

// 甲辰 丙寅 戊戌 庚申: 甲木 辰土 丙火 寅木 戊土 戌土 庚金 申金; hidden 戊乙癸 甲丙戊 戊辛丁 庚壬戊.
TEST(BaZi, ElementsOfAChart) {
    const BaZi b = ComputeBaZi(birth("2024-02-04T16:35"));
    ASSERT_TRUE(b.ok());
    // 金 木 水 火 土
    const std::array<int, 5> characters = {2, 2, 0, 1, 3};
    const std::array<int, 5> halves = {5, 5, 2, 4, 8};
    EXPECT_EQ(b.counts.characters, characters);
    EXPECT_EQ(b.counts.weightedHalves, halves);
    EXPECT_EQ(elements(b.missing), QStringLiteral("水"));
    EXPECT_EQ(elements(b.weak), QStringLiteral("水"));
    EXPECT_EQ(StemName(b.dayMaster()), QStringLiteral("戊"));
    EXPECT_EQ(StemElement(b.dayMaster()), Element::Earth);

    const QString text = b.text();
    EXPECT_TRUE(text.contains(QStringLiteral("四柱：甲辰 丙寅 戊戌 庚申"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("日主：戊（土）")));
    EXPECT_TRUE(text.contains(QStringLiteral("金2.5 木2.5 水1 火2 土4")));
    EXPECT_TRUE(text.contains(kTraditionNote));
}

// A typing error in the hidden-stem table shows as a main stem of another element.
TEST(BaZi, MainHiddenStemHasTheBranchsElement) {
    for (int branch = 0; branch < 12; ++branch) {
        const auto& hidden = HiddenStems(branch);
        ASSERT_FALSE(hidden.empty());
        EXPECT_EQ(StemElement(hidden.front()), BranchElement(branch)) << branch;
    }
}

TEST(BaZi, RangeIs1900To2100) {
    struct Case {
        const char* when;
        int zone;
        bool ok;
    };
    const Case cases[] = {
        {"1900-01-01T00:00", 8, true},  {"1900-01-01T00:00", 14, true},
        {"2100-12-31T23:59", 8, true},  {"2100-12-31T23:59", -12, true},
        {"1899-12-31T23:59", 8, false}, {"2101-01-01T00:00", 8, false},
    };
    for (const Case& c : cases) {
        const BaZi b = ComputeBaZi(birth(c.when, c.zone));
        if (c.ok) {
            EXPECT_TRUE(b.ok()) << c.when << ' ' << qPrintable(b.message);
        } else {
            EXPECT_EQ(b.message, kBirthRangeMessage) << c.when;
        }
    }
    BirthInput far = birth("2024-02-04T16:35");
    far.longitude = 181;
    EXPECT_EQ(ComputeBaZi(far).message, kLongitudeMessage);
}

TEST(BaZi, ParsesDatesAndZones) {
    EXPECT_EQ(ParseBirthDateTime(QStringLiteral("2024-02-04T16:27")),
              QDateTime(QDate(2024, 2, 4), QTime(16, 27), Qt::UTC));
    EXPECT_EQ(ParseBirthDateTime(QStringLiteral("2024-2-4 6:05")),
              QDateTime(QDate(2024, 2, 4), QTime(6, 5), Qt::UTC));
    EXPECT_EQ(ParseBirthDateTime(QStringLiteral("2024-02-04T16:26:59")),
              QDateTime(QDate(2024, 2, 4), QTime(16, 26, 59), Qt::UTC));
    // What is wrong is said: the form, or the day or time that does not exist.
    const std::pair<const char*, const char*> bad[] = {
        {"2024-02-30T10:00", "没有这一天：2024-02-30。"},
        {"2023-02-29 10:00", "没有这一天：2023-02-29。"},
        {"2024-02-04T24:00", "没有这个时刻：24:00"},
        {"2024-02-04T25:61", "没有这个时刻：25:61"},
        {"2024-02-04T10:00:60", "没有这个时刻：10:00:60"},
        {"2024-02-04", "出生时间的格式应为"},
        {"昨天", "出生时间的格式应为"},
    };
    for (const auto& [text, problem] : bad) {
        EXPECT_FALSE(ParseBirthDateTime(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(
            BirthDateTimeProblem(QString::fromUtf8(text)).startsWith(QString::fromUtf8(problem)))
            << text << ": " << BirthDateTimeProblem(QString::fromUtf8(text)).toStdString();
    }
    EXPECT_TRUE(BirthDateTimeProblem(QStringLiteral("2024-02-04T16:27")).isEmpty());
    struct Zone {
        const char* text;
        std::optional<int> minutes;
    };
    const Zone zones[] = {{"+8", 480},
                          {"8", 480},
                          {"-5", -300},
                          {"+5:30", 330},
                          {"+0545", 345},
                          {"+15", std::nullopt},
                          {"+8:60", std::nullopt},
                          {"东八区", std::nullopt}};
    for (const Zone& z : zones) {
        EXPECT_EQ(ParseZoneOffset(QString::fromUtf8(z.text)), z.minutes) << z.text;
    }
}

// What a name is chosen to bring: the missing elements, else the weakest; and the one-line
// summary a form shows, which names the same elements.
TEST(BaZi, WantedElementsAndSummary) {
    struct Case {
        const char* when;
        const char* wanted;
        const char* summary;
    };
    const Case cases[] = {
        {"2024-02-04T16:35", "水", "甲辰 丙寅 戊戌 庚申  日主戊土  缺水"},
        // Two missing, though only 水 is the weakest.
        {"1985-03-21T14:00", "水火", "乙丑 己卯 己未 辛未  日主己土  缺水火"},
        // 土 is missing; 金 is as weak (1) but present.
        {"1995-12-01T03:00", "土", "乙亥 丁亥 丙寅 庚寅  日主丙火  缺土"},
        // Nothing missing: the weakest, 火.
        {"1999-09-09T09:09", "火", "己卯 癸酉 甲子 己巳  日主甲木  偏弱火"},
    };
    for (const Case& c : cases) {
        const BaZi b = ComputeBaZi(birth(c.when));
        ASSERT_TRUE(b.ok()) << c.when;
        EXPECT_EQ(elements(WantedElements(b)), QString::fromUtf8(c.wanted)) << c.when;
        EXPECT_EQ(ChartSummary(b), QString::fromUtf8(c.summary)) << c.when;
    }
    const BaZi refused = ComputeBaZi(birth("1899-12-31T12:00"));
    EXPECT_TRUE(WantedElements(refused).empty());
    EXPECT_EQ(ChartSummary(refused), kBirthRangeMessage);
    // Five elements equally weak: none stands out to be wanted.
    BaZi even = ComputeBaZi(birth("1999-09-09T09:09"));
    even.weak = {Element::Metal, Element::Wood, Element::Water, Element::Fire, Element::Earth};
    EXPECT_TRUE(WantedElements(even).empty());
}

// Seconds count: 立春 2024 begins between 16:26:59 and 16:27:30 (UTC+8), and a birth on
// either side of it falls in its own year.
TEST(BaZi, SecondsAreKept) {
    EXPECT_EQ(PillarName(ComputeBaZi(birth("2024-02-04T16:26:59")).pillars[0]),
              QStringLiteral("癸卯"));
    EXPECT_EQ(PillarName(ComputeBaZi(birth("2024-02-04T16:27:30")).pillars[0]),
              QStringLiteral("甲辰"));
    EXPECT_TRUE(ComputeBaZi(birth("2024-02-04T16:26:59"))
                    .text()
                    .startsWith(QStringLiteral("出生时间：2024-02-04 16:26:59（")));
}

// A longitude far from the zone's meridian is warned of (the chart is made all the same).
TEST(BaZi, LongitudeFarFromTheZoneIsWarnedOf) {
    struct Case {
        int zoneMinutes;
        std::optional<double> longitude;
        bool warned;
    };
    const Case cases[] = {
        {480, std::nullopt, false}, {480, 116.4, false},  {480, 91.0, false}, {480, 76.0, true},
        {480, -74.0, true},         {-300, -74.0, false}, {0, -0.1, false},   {720, -175.0, false},
        {-660, 175.0, false},       {330, 77.2, false},
    };
    for (const Case& c : cases) {
        BirthInput in = birth("2024-02-04T10:00");
        in.zoneMinutes = c.zoneMinutes;
        in.longitude = c.longitude;
        EXPECT_EQ(!ZoneLongitudeWarning(in).isEmpty(), c.warned)
            << c.zoneMinutes << " " << c.longitude.value_or(999);
        EXPECT_TRUE(ComputeBaZi(in).ok());
    }
}

// The 节 the charts look up (computed at build time) are the moments the routine computes,
// across the whole range of the charts.
TEST(BaZi, TabulatedSectionsAreTheComputedOnes) {
    for (int year = kFirstYear; year <= kLastYear; year += 7) {
        for (int index = 0; index < kSolarTermCount; index += 2) {
            const QDateTime start = SolarTermMoment(year, index);
            // A birth a day after the term (UTC+0) falls in the section it opens.
            BirthInput in = birth("2000-01-01T00:00", 0);
            const QDateTime after = start.addDays(1);
            in.date = after.date();
            in.time = after.time();
            if (in.date.year() > kLastYear) {
                continue;
            }
            const BaZi b = ComputeBaZi(in);
            ASSERT_TRUE(b.ok()) << year << " " << index;
            EXPECT_EQ(b.sectionTerm, index) << year;
            EXPECT_LE(std::abs(b.sectionStart.secsTo(start)), 1) << year << " " << index;
        }
    }
}
