/*
 * Holds one naming run's grid state, positioning constraints and found combinations. `search`
 * rebuilds the working table for the current given length and reads it back. `pick` puts a
 * combination's strokes and recomputed grids into the state, which `report` and `candidates` read.
 * `close` empties the table, then resets everything.
 */
#include "core/naming/session.h"

#include "core/data/database.h"
#include "core/data/referencetables.h"

namespace veyra {

NamingSession::NamingSession(const GridState& surname) : state_(surname) {}

const std::vector<Combo>& NamingSession::search(const ReferenceTables& tables, Database& textlib) {
    const auto good81 = LoadGood81(tables);
    const auto goodPairs = LoadGoodPairs(tables);
    StoreCombos(textlib, givenLength(), FindBestCombos(tables, state_, good81, goodPairs));
    combos_ = ReadCombos(textlib, givenLength());
    return combos_;
}

void NamingSession::pick(const Combo& combo) {
    state_.mingBh1 = combo.first;
    // A one-character name takes no second stroke count, so the combination's second value never
    // reaches the grids.
    state_.mingBh2 = givenLength() == 2 ? combo.second : std::int16_t{0};
    ComputeGrids(state_);
}

QString NamingSession::report(const ReferenceTables& tables, bool classicNames,
                              const ScanProgress& progress) const {
    return ComposeNamingReport(tables, state_, classicNames, progress);
}

QString NamingSession::candidates(const ReferenceTables& tables, CandidateChoice choice) const {
    return ComposeCandidates(tables, state_, positions_, choice);
}

void NamingSession::close(Database& textlib) {
    positions_.clearFlags();
    ClearCombos(textlib, givenLength());
    combos_.clear();
    // Reset last: ClearCombos above still needs the old mingLen through givenLength().
    state_ = GridState{};
}

}  // namespace veyra
