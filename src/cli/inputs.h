#pragma once

// Inputs that two command groups read alike: stroke counts, names and birth times.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "cli/command.h"
#include "core/birth/bazi.h"
#include "core/numerology/analysis.h"

namespace veyra::cli {

// A stroke count typed on the command line: a whole number the character table can hold.
std::optional<std::int16_t> strokeCountOf(const QString& text);

// What is said of a stroke count strokeCountOf does not take.
QString strokeRangeMessage();

// Analyses a name; a refused or missing name becomes the result's message.
std::optional<Analysis> analysed(AppContext& context, const QString& name, bool compound,
                                 Result& failure,
                                 const std::optional<BirthInput>& birth = std::nullopt);

// A birth date and time ("2024-02-04T16:27") with the options --tz, --longitude and
// --day-at-23; an unusable one becomes the failure's message.
std::optional<BirthInput> birthInputOf(const QString& when, const Options& o, Result& failure);

// The options birthInputOf reads: --tz, --longitude and --day-at-23.
QStringList birthOptionNames();

}  // namespace veyra::cli
