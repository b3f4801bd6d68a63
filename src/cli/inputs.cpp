#include "cli/inputs.h"

#include "core/data/charactertable.h"

namespace veyra::cli {

std::optional<std::int16_t> strokeCountOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < kFewestStrokes || n > kMostStrokes) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(n);
}

QString strokeRangeMessage() {
    return QStringLiteral("笔画数应是 %1 到 %2 之间的整数").arg(kFewestStrokes).arg(kMostStrokes);
}

std::optional<Analysis> analysed(AppContext& context, const QString& name, bool compound,
                                 Result& failure, const std::optional<BirthInput>& birth) {
    Analysis a = AnalyseName(context.tables(), name, compound, birth);
    if (a.ok()) {
        return a;
    }
    failure = refused(a.message, a.outcome == Analysis::Outcome::Missing ? kMissing : kRefused);
    return std::nullopt;
}

std::optional<BirthInput> birthInputOf(const QString& when, const Options& o, Result& failure) {
    const auto moment = ParseBirthDateTime(when);
    if (!moment) {
        failure = refused(BirthDateTimeProblem(when), kRefused);
        return std::nullopt;
    }
    BirthInput input;
    input.date = moment->date();
    input.time = moment->time();
    if (o.zone) {
        const auto zone = ParseZoneOffset(*o.zone);
        if (!zone) {
            failure = refused(kZoneMessage, kRefused);
            return std::nullopt;
        }
        input.zoneMinutes = *zone;
    }
    if (o.longitude) {
        bool ok = false;
        input.longitude = o.longitude->toDouble(&ok);
        if (!ok) {
            failure = refused(kLongitudeMessage, kRefused);
            return std::nullopt;
        }
    }
    input.dayChange = o.day23 ? DayChange::At23 : DayChange::Midnight;
    failure.warning = ZoneLongitudeWarning(input);
    return input;
}

QStringList birthOptionNames() {
    return {QStringLiteral("tz"), QStringLiteral("longitude"), QStringLiteral("day-at-23")};
}

}  // namespace veyra::cli
