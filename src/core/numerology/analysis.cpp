#include "core/numerology/analysis.h"

#include "core/data/strokes.h"
#include "core/numerology/diagram.h"

namespace veyra {

Analysis AnalyseName(const ReferenceTables& tables, const QString& fullName, bool compound) {
    const NameCheck check = CheckFullName(fullName, compound);
    if (!check.split) {
        Analysis refused;
        refused.outcome = Analysis::Outcome::Refused;
        refused.message = check.message;
        return refused;
    }
    return AnalyseSplitName(tables, *check.split);
}

Analysis AnalyseSplitName(const ReferenceTables& tables, const NameSplit& split) {
    Analysis a;
    a.split = split;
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
    return a;
}

}  // namespace veyra
