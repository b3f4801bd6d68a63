/*
 * Analyses a full name. The name is split into surname and given name, an optional birth chart is
 * checked, and the characters' stroke counts are looked up. The grids are then interpreted into a
 * diagram and a report. Each step can end early with the outcome Refused or Missing and a message;
 * only Done carries a state, interpretation, diagram and report.
 */
#include "core/numerology/analysis.h"

#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/diagram.h"

namespace veyra {

Analysis AnalyseName(const ReferenceTables& tables, const QString& fullName, bool compound,
                     const std::optional<BirthInput>& birth) {
    // A birth input is turned into a chart first; without one, the chart overload runs with no
    // chart.
    return AnalyseName(tables, fullName, compound,
                       birth ? std::optional<BaZi>(ComputeBaZi(*birth)) : std::nullopt);
}

Analysis AnalyseName(const ReferenceTables& tables, const QString& fullName, bool compound,
                     const std::optional<BaZi>& chart) {
    const NameCheck check = CheckFullName(fullName, compound);
    if (!check.split) {
        Analysis refused;
        refused.outcome = Analysis::Outcome::Refused;
        refused.message = check.message;
        return refused;
    }
    return AnalyseSplitName(tables, *check.split, chart);
}

Analysis AnalyseSplitName(const ReferenceTables& tables, const NameSplit& split,
                          const std::optional<BaZi>& chart) {
    Analysis a;
    a.split = split;
    if (chart) {
        a.chart = chart;
        // A failing chart refuses the name before any character is looked up.
        if (!a.chart->ok()) {
            a.outcome = Analysis::Outcome::Refused;
            a.message = a.chart->message;
            return a;
        }
    }
    NameLookup lookup = LookUpName(tables, a.split);
    if (lookup.missing) {
        a.outcome = Analysis::Outcome::Missing;
        a.missing = lookup.missing;
        a.message = MissingCharacterMessage(*lookup.missing, false);
        return a;
    }
    a.outcome = Analysis::Outcome::Done;
    a.state = std::move(lookup.state);
    a.interpretation = Interpret(tables, a.state.grids(), a.state.mingLen);
    a.diagram = ComposeDiagram(a.state);
    a.report = FormatReport(a.interpretation);
    // A count that most numerology tables give otherwise is said before the sections, so
    // that a parent who checks elsewhere knows why a number differs.
    QString notes;
    // Empty slots, for a single surname or a one-character given name, are skipped. Each note
    // starts on a new line, and the notes are prepended so they lead the report, while the birth
    // section goes last.
    for (const QString* zi :
         {&a.state.xingZi1, &a.state.xingZi2, &a.state.mingZi1, &a.state.mingZi2}) {
        const auto row = zi->isEmpty() ? std::nullopt : tables.character(*zi);
        if (row && row->otherStrokes > 0) {
            notes += kCrLf + OtherStrokesNote(*zi, row->otherStrokes) +
                     QStringLiteral("，这里按字典的位置计%1画。").arg(row->strokes);
        }
    }
    a.report.prepend(notes);
    if (a.chart) {
        a.report += FormatBirthSection(*a.chart, a.state.grids());
    }
    return a;
}

}  // namespace veyra
