/*
 * Turns a local birth date and time into the four pillars and their element counts, and formats
 * the result. ComputeBaZi validates the input, converts it to a UTC instant and Julian day, and
 * finds the 节 section in force, from the built-in table or else by solving for the sun's
 * longitude. Year and month pillars come from that section; day and hour pillars come from the
 * local time, which may be solar-corrected. The stem, branch and element helpers are lookups
 * modulo 10 or 12, shared by the computation and by lines(). The parsers at the end read typed
 * dates and zone offsets before a BirthInput exists.
 */
#include "core/birth/bazi.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/birth/solarterms.h"

namespace veyra {

const QString kBirthRangeMessage =
    QStringLiteral("出生日期须在 1900-01-01 至 2100-12-31 之间，超出此范围无法排八字。");
const QString kBirthFormatMessage =
    QStringLiteral("出生时间的格式应为 年-月-日T时:分，例如 2024-02-04T16:27。");
const QString kZoneMessage = QStringLiteral("时区应写作 +8、-5 或 +5:30，在 -12 到 +14 之间。");
const QString kLongitudeMessage = QStringLiteral("经度应在 -180 到 180 之间，东经为正。");
const QString kTraditionNote = QStringLiteral(
    "说明：八字与五行是流传下来的民俗做法，这里只按传统规则排列和计数，供了解文化之用，"
    "并不能预言一个人的性格或命运。");

namespace {

// C++ % keeps the sign of a; adding n and reducing again maps any a into 0…n-1, e.g. mod(-1, 12) =
// 11.
int mod(int a, int n) {
    return ((a % n) + n) % n;
}

// The 节 that the birth instant falls in: month m (0 寅 … 11 丑) and its start and end.
struct Section {
    int month;
    double start;
    double end;
};

// The 节 of 1899 to 2101 as veyra-terms computed them at build time, in order.
struct TabulatedTerm {
    double jd;
    int month;
};
constexpr TabulatedTerm kSectionTerms[] = {
#include "core/birth/sectionterms.inc"
};

// The section of `jd` from the table, or nothing outside it.
std::optional<Section> tabulatedSection(double jd) {
    // upper_bound finds the first term strictly after jd, and the section runs from the term
    // before it. A jd exactly on a term belongs to the section that term begins; jd before the
    // first term or at or after the last gives nothing, so the caller computes instead.
    const auto* const begin = std::begin(kSectionTerms);
    const auto* const end = std::end(kSectionTerms);
    const auto* const next = std::upper_bound(
        begin, end, jd, [](double t, const TabulatedTerm& term) { return t < term.jd; });
    if (next == begin || next == end) {
        return std::nullopt;
    }
    return Section{(next - 1)->month, (next - 1)->jd, next->jd};
}

Section sectionAt(double jd) {
    if (const auto tabulated = tabulatedSection(jd)) {
        return *tabulated;
    }
    // With 寅 beginning at 315° and each later section 30° on, λ = 350° gives (350 − 315 + 720) mod
    // 360 = 35, so m = 1 (卯) starting at 345°.
    const double lambda = ApparentSolarLongitude(jd);
    int m = static_cast<int>(std::floor(std::fmod(lambda - 315.0 + 720.0, 360.0) / 30.0));
    const double startLongitude = 315.0 + 30.0 * m;
    // The start is guessed by stepping back the degrees already travelled at mean motion, then
    // solved exactly; the end is solved from a guess 30° of mean motion later. startLongitude can
    // exceed 360°, which the wrapped difference in SolarLongitudeMoment absorbs.
    const double guess = jd - std::fmod(lambda - startLongitude + 720.0, 360.0) / kMeanDailyMotion;
    double start = SolarLongitudeMoment(startLongitude, guess);
    double end = SolarLongitudeMoment(startLongitude + 30.0, start + 30.0 / kMeanDailyMotion);
    // The bisection and the longitude may disagree within its tolerance at a boundary.
    if (jd < start) {
        end = start;
        start = SolarLongitudeMoment(startLongitude - 30.0, start - 30.0 / kMeanDailyMotion);
        m -= 1;
    } else if (jd >= end) {
        start = end;
        end = SolarLongitudeMoment(startLongitude + 60.0, start + 30.0 / kMeanDailyMotion);
        m += 1;
    }
    // The boundary shifts can leave m at -1 or 12; mod folds it back into 0…11.
    return {mod(m, 12), start, end};
}

// The term index (as in SolarTermName) of month m's 节.
int sectionTermOf(int month) {
    // Month 0 (寅) gives term 2 (立春), month 1 gives 4 (惊蛰), and month 11 (丑) gives 24 mod 24 = 0
    // (小寒).
    return mod(2 + 2 * month, 24);
}

Pillar cycleDay(const QDate& date) {
    // 2000-01-07 (Julian day number 2451551) is 甲子: index 0 of the 60-day cycle.
    const int index = static_cast<int>(mod(static_cast<int>(date.toJulianDay() - 2451551), 60));
    // One index in 0…59 yields both parts, e.g. index 13 gives stem 3 (丁) and branch 1 (丑).
    return {index % 10, index % 12};
}

QString halves(int n) {
    // Counts are stored doubled: 5 prints "2.5" and 4 prints "2".
    return n % 2 == 0 ? QString::number(n / 2) : QString::number(n / 2) + QStringLiteral(".5");
}

QString elementList(const std::vector<Element>& elements) {
    if (elements.empty()) {
        return QStringLiteral("无");
    }
    QString s;
    for (const Element e : elements) {
        s += ElementName(e);
    }
    return s;
}

QString minutesText(double minutes) {
    // The sign is always written and one decimal kept, e.g. -12.34 gives "-12.3 分钟".
    return (minutes < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QString::number(std::abs(minutes), 'f', 1) + QStringLiteral(" 分钟");
}

QString zoneText(int minutes) {
    QString s = QStringLiteral("UTC") + (minutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                QString::number(std::abs(minutes) / 60);
    // Digits come from the absolute value, so -330 gives "UTC-5:30" and 480 gives "UTC+8" with no
    // minutes.
    if (minutes % 60 != 0) {
        s += QLatin1Char(':') +
             QStringLiteral("%1").arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    }
    return s;
}

}  // namespace

QString StemName(int stem) {
    // Any int, negatives included, maps to a name after mod, e.g. StemName(-1) is 癸.
    return QStringLiteral("甲乙丙丁戊己庚辛壬癸").mid(mod(stem, 10), 1);
}

QString BranchName(int branch) {
    return QStringLiteral("子丑寅卯辰巳午未申酉戌亥").mid(mod(branch, 12), 1);
}

QString PillarName(const Pillar& p) {
    return StemName(p.stem) + BranchName(p.branch);
}

QString ElementName(Element e) {
    // The string follows the declaration order of Element, so the enum's value indexes it
    // directly.
    return QStringLiteral("金木水火土").mid(static_cast<int>(e), 1);
}

Element StemElement(int stem) {
    static constexpr Element elements[5] = {Element::Wood, Element::Fire, Element::Earth,
                                            Element::Metal, Element::Water};
    // Stems pair off by element: stem 7 (辛) gives 7/2 = 3, Metal.
    return elements[mod(stem, 10) / 2];
}

Element BranchElement(int branch) {
    static constexpr Element elements[12] = {Element::Water, Element::Earth, Element::Wood,
                                             Element::Wood,  Element::Earth, Element::Fire,
                                             Element::Fire,  Element::Earth, Element::Metal,
                                             Element::Metal, Element::Earth, Element::Water};
    return elements[mod(branch, 12)];
}

const std::vector<int>& HiddenStems(int branch) {
    // 甲0 乙1 丙2 丁3 戊4 己5 庚6 辛7 壬8 癸9
    static const std::array<std::vector<int>, 12> table = {{
        {9},        // 子 癸
        {5, 9, 7},  // 丑 己癸辛
        {0, 2, 4},  // 寅 甲丙戊
        {1},        // 卯 乙
        {4, 1, 9},  // 辰 戊乙癸
        {2, 6, 4},  // 巳 丙庚戊
        {3, 5},     // 午 丁己
        {5, 3, 1},  // 未 己丁乙
        {6, 8, 4},  // 申 庚壬戊
        {7},        // 酉 辛
        {4, 7, 3},  // 戌 戊辛丁
        {8, 0},     // 亥 壬甲
    }};
    // The reference points into a function-static table, so it stays valid after the call.
    return table[static_cast<std::size_t>(mod(branch, 12))];
}

BaZi ComputeBaZi(const BirthInput& input) {
    BaZi b;
    b.input = input;
    // Checks run in order, and the first failure stores its message and returns with the rest of
    // the chart at defaults. The range check looks only at the civil date's year.
    if (!input.date.isValid() || !input.time.isValid()) {
        b.message = kBirthFormatMessage;
        return b;
    }
    if (input.date.year() < kFirstYear || input.date.year() > kLastYear) {
        b.message = kBirthRangeMessage;
        return b;
    }
    if (input.zoneMinutes < -12 * 60 || input.zoneMinutes > 14 * 60) {
        b.message = kZoneMessage;
        return b;
    }
    // The negated comparison also rejects a NaN longitude, which fails every comparison.
    if (input.longitude && !(std::abs(*input.longitude) <= 180.0)) {
        b.message = kLongitudeMessage;
        return b;
    }
    // To the second: a birth seconds before a term's moment falls before it.
    const QDateTime civil(
        input.date, QTime(input.time.hour(), input.time.minute(), input.time.second()), Qt::UTC);
    // UTC is civil time minus the offset: 2024-02-04 16:27 at +480 becomes 08:27 UTC.
    b.utc = civil.addSecs(-qint64{input.zoneMinutes} * 60);
    const double jd = JulianDayOf(b.utc);

    if (input.longitude) {
        // Longitude 116.4 in zone +480 gives 465.6 − 480 = −14.4 minutes before any equation of
        // time is added.
        b.correctionMinutes = *input.longitude * 4.0 - input.zoneMinutes;
        if (input.equationOfTime) {
            b.equationOfTimeMinutes = EquationOfTimeMinutes(jd);
            b.correctionMinutes += b.equationOfTimeMinutes;
        }
    }
    // The correction is rounded to whole seconds. Without a longitude it stays 0, so reckoning
    // equals civil time.
    b.reckoning = civil.addSecs(std::llround(b.correctionMinutes * 60.0));

    // Year and month from the 节 in force.
    const Section section = sectionAt(jd);
    b.sectionTerm = sectionTermOf(section.month);
    b.nextSectionTerm = sectionTermOf(section.month + 1);
    b.sectionStart = DateTimeOfJulianDay(section.start);
    b.nextSectionStart = DateTimeOfJulianDay(section.end);
    // 寅 to 子 months begin in the year of their 立春; the 丑 month begins in January after it.
    const int year = b.sectionStart.date().year() - (section.month == 11 ? 1 : 0);
    const int yearStem = mod(year - 4, 10);
    b.pillars[0] = {yearStem, mod(year - 4, 12)};
    // A 甲 year (stem 0) in 寅 (month 0) gives stem 2 (丙); a 己 year (5) gives 12 mod 10 = 2 as well.
    // The branch is month + 2, so 寅 is 2.
    b.pillars[1] = {mod(yearStem * 2 + 2 + section.month, 10), mod(section.month + 2, 12)};

    // Day and hour from the local reckoning time.
    const QDate date = b.reckoning.date();
    const int hour = b.reckoning.time().hour();
    // From 23:00 the day pillar moves to the next date only under At23, but the hour stem always
    // uses the next date's stem.
    const bool lateZi = hour >= 23;
    b.pillars[2] = cycleDay(lateZi && input.dayChange == DayChange::At23 ? date.addDays(1) : date);
    // 23 and 0 give branch 0 (子), 1 and 2 give 1 (丑), 13 gives 7 (未). On a 甲 day the 子 hour's stem
    // is 0·2 + 0 = 0 (甲).
    const int hourBranch = ((hour + 1) / 2) % 12;
    const int hourDayStem = cycleDay(lateZi ? date.addDays(1) : date).stem;
    b.pillars[3] = {mod(hourDayStem * 2 + hourBranch, 10), hourBranch};

    // Elements.
    for (const Pillar& p : b.pillars) {
        // Each stem adds one character and two halves. A branch adds one character for its own
        // element, but its weighted share comes only from its hidden stems: two halves for the
        // first and one for each other. The eight characters always total 8.
        const auto stemElement = static_cast<std::size_t>(StemElement(p.stem));
        b.counts.characters[stemElement] += 1;
        b.counts.weightedHalves[stemElement] += 2;
        b.counts.characters[static_cast<std::size_t>(BranchElement(p.branch))] += 1;
        const std::vector<int>& hidden = HiddenStems(p.branch);
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            b.counts.weightedHalves[static_cast<std::size_t>(StemElement(hidden[i]))] +=
                i == 0 ? 2 : 1;
        }
    }
    // A minimum always exists, so weak is never empty, and ties put several elements in it.
    // missing uses the plain character counts instead.
    const int lowest =
        *std::min_element(b.counts.weightedHalves.begin(), b.counts.weightedHalves.end());
    for (int e = 0; e < kElementCount; ++e) {
        const auto i = static_cast<std::size_t>(e);
        if (b.counts.characters[i] == 0) {
            b.missing.push_back(static_cast<Element>(e));
        }
        if (b.counts.weightedHalves[i] == lowest) {
            b.weak.push_back(static_cast<Element>(e));
        }
    }
    return b;
}

std::vector<Element> WantedElements(const BaZi& chart) {
    if (!chart.ok()) {
        return {};
    }
    if (!chart.missing.empty()) {
        return chart.missing;
    }
    // weak holds all five elements only when every weighted count is equal.
    if (chart.weak.size() >= static_cast<std::size_t>(kElementCount)) {
        return {};
    }
    return chart.weak;
}

QString ChartSummary(const BaZi& chart) {
    if (!chart.ok()) {
        return chart.message;
    }
    QStringList names;
    for (const Pillar& p : chart.pillars) {
        names << PillarName(p);
    }
    QString s = names.join(QLatin1Char(' ')) + QStringLiteral("  日主") +
                StemName(chart.dayMaster()) + ElementName(StemElement(chart.dayMaster()));
    if (!chart.missing.empty()) {
        s += QStringLiteral("  缺") + elementList(chart.missing);
    } else if (chart.weak.size() < static_cast<std::size_t>(kElementCount)) {
        s += QStringLiteral("  偏弱") + elementList(chart.weak);
    }
    return s;
}

QString BaZi::text() const {
    if (!ok()) {
        return message + QLatin1Char('\n');
    }
    // text() and lines() return the same message for a failed chart; only a computed chart gets
    // the note.
    return lines() + kTraditionNote + QLatin1Char('\n');
}

QString BaZi::lines() const {
    if (!ok()) {
        return message + QLatin1Char('\n');
    }
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const auto local = [&](const QDateTime& utcTime) {
        // To the nearest minute, as the almanacs publish them.
        return utcTime.addSecs(qint64{input.zoneMinutes} * 60 + 30).toString(format);
    };
    QString t;
    const QString birthFormat =
        input.time.second() != 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : format;
    t += QStringLiteral("出生时间：") +
         QDateTime(input.date, input.time, Qt::UTC).toString(birthFormat) + QStringLiteral("（") +
         zoneText(input.zoneMinutes) + QStringLiteral("）\n");
    if (input.longitude) {
        t += QStringLiteral("真太阳时：") + reckoning.toString(format) + QStringLiteral("（经度 ") +
             QString::number(*input.longitude, 'f', 2) + QStringLiteral("°，校正 ") +
             minutesText(correctionMinutes);
        if (input.equationOfTime) {
            t += QStringLiteral("，其中时差 ") + minutesText(equationOfTimeMinutes);
        }
        t += QStringLiteral("）\n");
    }
    t += QStringLiteral("日界：") +
         (input.dayChange == DayChange::At23 ? QStringLiteral("23:00 换日")
                                             : QStringLiteral("零点换日")) +
         QLatin1Char('\n');
    t += QStringLiteral("节气：") + SolarTermName(sectionTerm) + QLatin1Char(' ') +
         local(sectionStart) + QStringLiteral(" 起，下一节 ") + SolarTermName(nextSectionTerm) +
         QLatin1Char(' ') + local(nextSectionStart) + QStringLiteral("（当地时区）\n");
    t += QStringLiteral("四柱：");
    for (const Pillar& p : pillars) {
        // The address of the last element tells it apart, so pillars are space-separated and the
        // line ends after the fourth.
        t += PillarName(p) + (&p == &pillars.back() ? QStringLiteral("\n") : QStringLiteral(" "));
    }
    const QString labels[4] = {QStringLiteral("年柱"), QStringLiteral("月柱"),
                               QStringLiteral("日柱"), QStringLiteral("时柱")};
    for (std::size_t i = 0; i < pillars.size(); ++i) {
        const Pillar& p = pillars[i];
        QString hidden;
        for (const int s : HiddenStems(p.branch)) {
            hidden += StemName(s) + ElementName(StemElement(s));
        }
        t += labels[i] + QLatin1Char(' ') + PillarName(p) + QStringLiteral("  ") +
             StemName(p.stem) + ElementName(StemElement(p.stem)) + QLatin1Char(' ') +
             BranchName(p.branch) + ElementName(BranchElement(p.branch)) +
             QStringLiteral("  藏干 ") + hidden + QLatin1Char('\n');
    }
    QString characters;
    QString weighted;
    for (int e = 0; e < kElementCount; ++e) {
        const auto i = static_cast<std::size_t>(e);
        characters += ElementName(static_cast<Element>(e)) + QString::number(counts.characters[i]) +
                      QLatin1Char(' ');
        weighted += ElementName(static_cast<Element>(e)) + halves(counts.weightedHalves[i]) +
                    QLatin1Char(' ');
    }
    // trimmed() drops the space left after the last element.
    t += QStringLiteral("五行（八字各计 1）：") + characters.trimmed() + QLatin1Char('\n');
    t += QStringLiteral("五行（天干计 1，藏干主气 1、余气 0.5）：") + weighted.trimmed() +
         QLatin1Char('\n');
    t += QStringLiteral("日主：") + StemName(dayMaster()) + QStringLiteral("（") +
         ElementName(StemElement(dayMaster())) + QStringLiteral("）\n");
    t += QStringLiteral("缺（八字中没有）：") + elementList(missing) + QLatin1Char('\n');
    t += QStringLiteral("偏弱（含藏干计数最少）：") + elementList(weak) + QLatin1Char('\n');
    return t;
}

namespace {

// A date and time as typed, or why it is none: not in the form at all, or a day or a time
// of day that does not exist (30 February, 24:00).
struct TypedMoment {
    std::optional<QDateTime> moment;
    QString problem;
};

// The pattern accepts T or a space, optional seconds and surrounding whitespace. Hours take two
// digits, so 24:00 passes the pattern but fails QTime's check and gets the time-of-day message
// quoting the digits as typed.
TypedMoment readMoment(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[T ](\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        return {std::nullopt, kBirthFormatMessage};
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) {
        return {std::nullopt, QStringLiteral("没有这一天：%1-%2-%3。")
                                  .arg(m.captured(1), m.captured(2), m.captured(3))};
    }
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!time.isValid()) {
        const QString typed =
            m.captured(4) + QLatin1Char(':') + m.captured(5) +
            (m.captured(6).isEmpty() ? QString() : QLatin1Char(':') + m.captured(6));
        return {std::nullopt,
                QStringLiteral("没有这个时刻：%1（时为 0 到 23，分和秒为 0 到 59）。").arg(typed)};
    }
    // Tagged UTC so that no zone conversion alters the naive local value.
    return {QDateTime(date, time, Qt::UTC), {}};
}

}  // namespace

std::optional<QDateTime> ParseBirthDateTime(const QString& text) {
    // Each call parses the text anew; a caller wanting both the value and the problem runs the
    // match twice.
    return readMoment(text).moment;
}

QString BirthDateTimeProblem(const QString& text) {
    return readMoment(text).problem;
}

QString ZoneLongitudeWarning(const BirthInput& input) {
    // No longitude, or one out of range, gives no warning; the range error is reported by
    // ComputeBaZi.
    if (!input.longitude || !(std::abs(*input.longitude) <= 180.0)) {
        return {};
    }
    // Each hour of a zone is 15° of longitude; its meridian is where its clock is solar time.
    const double meridian = input.zoneMinutes / 4.0;
    // The shorter way round the circle counts: longitude 80 in zone +480 (meridian 120°) is 40°
    // apart, above 30°, so the warning says about 2.7 hours.
    double apart = std::fmod(std::abs(*input.longitude - meridian), 360.0);
    apart = std::min(apart, 360.0 - apart);
    if (apart <= kZoneLongitudeTolerance) {
        return {};
    }
    return QStringLiteral(
               "经度 %1° 离时区 %2 的中央经线 %3° 有 %4°，真太阳时要相差约 %5 小时。"
               "若出生地不在这个时区，请先选对时区；若当地确实用这个时区的时间（如新疆用北京时间）"
               "，"
               "可不必理会。")
        .arg(QString::number(*input.longitude), zoneText(input.zoneMinutes),
             QString::number(meridian), QString::number(apart, 'f', 0),
             QString::number(apart / 15.0, 'f', 1));
}

std::optional<int> ParseZoneOffset(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(?:UTC)?([+-]?)(\d{1,2})(?::?(\d{2}))?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    // "+0530" parses as 05 and 30; "+530" backtracks to 5 and 30. Minutes of 60 or more are
    // rejected, and the final range matches ComputeBaZi's zone check.
    const int minutes = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (minutes >= 60) {
        return std::nullopt;
    }
    int offset = m.captured(2).toInt() * 60 + minutes;
    if (m.captured(1) == QLatin1String("-")) {
        offset = -offset;
    }
    if (offset < -12 * 60 || offset > 14 * 60) {
        return std::nullopt;
    }
    return offset;
}

}  // namespace veyra
