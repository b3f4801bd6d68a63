#pragma once

#include <QString>
#include <optional>

#include "core/birth/bazi.h"
#include "core/numerology/grids.h"
#include "core/numerology/nameinput.h"
#include "core/numerology/report.h"

namespace veyra {

class ReferenceTables;

// A full name analysed: checked, split, looked up, its grids computed and interpreted,
// with the diagram and report text that the output document shows.
struct Analysis {
    enum class Outcome {
        Done,     // every field below is filled
        Refused,  // the typed name or the birth failed a check; `message` says which
        Missing,  // a character is missing from the character table; `split` is filled
    };
    Outcome outcome = Outcome::Refused;
    QString message;                 // the program's message for Refused and Missing
    std::optional<QString> missing;  // the missing character
    NameSplit split;
    GridState state;
    Interpretation interpretation;
    QString diagram;
    QString report;             // with the birth-chart section at its end when a birth was given
    std::optional<BaZi> chart;  // the chart of the birth, when one was given

    bool ok() const { return outcome == Outcome::Done; }
    // What the output document receives: the diagram, the report and a closing line end.
    QString text() const { return diagram + report + kCrLf; }
};

// Analyses a typed full name; `compound` says that the first two characters are the
// surname. The one path of the analysis window, the command line and the benchmarks.
// With a birth, the report ends with the chart's section (FormatBirthSection); a birth that
// gives no chart (out of range, say) refuses the analysis with the chart's message before
// any character is looked up. Without one, nothing differs from an analysis of the name alone.
Analysis AnalyseName(const ReferenceTables& tables, const QString& fullName, bool compound,
                     const std::optional<BirthInput>& birth = std::nullopt);
// The same with the birth's chart computed already (a birth box computes it as it is typed),
// so that it is not computed again; a chart that is not ok refuses the analysis.
Analysis AnalyseName(const ReferenceTables& tables, const QString& fullName, bool compound,
                     const std::optional<BaZi>& chart);
// The part after the checks: analyses a name already split (CheckFullName), for callers
// that check before they reach the reference database, with the chart of the birth if any.
Analysis AnalyseSplitName(const ReferenceTables& tables, const NameSplit& split,
                          const std::optional<BaZi>& chart = std::nullopt);

}  // namespace veyra
