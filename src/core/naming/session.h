#pragma once

#include <vector>

#include "core/naming/candidates.h"
#include "core/naming/combos.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

class Database;
class ReferenceTables;

// One naming run: the surname and the wanted length, the combinations found, the picked
// one, and the positioning constraints. Owned by the naming window; nothing of it is
// process-wide.
class NamingSession {
public:
    // `surname`: xingLen, xingZi1/2, xingBh1/2 and mingLen, as the surname entry fills them.
    explicit NamingSession(const GridState& surname);

    GridState& state() { return state_; }
    const GridState& state() const { return state_; }
    PosState& positions() { return positions_; }
    const PosState& positions() const { return positions_; }
    int givenLength() const { return state_.mingLen; }

    // The window's load: the good lists, the search, the working table filled in one
    // transaction (emptied first) and read back in its order.
    const std::vector<Combo>& search(const ReferenceTables& tables, Database& textlib);
    const std::vector<Combo>& combos() const { return combos_; }

    // Picks a combination: its strokes and the five grids go into the state.
    void pick(const Combo& combo);
    // The naming report of the picked combination; with `classicNames`, also the classic
    // names of its two stroke counts.
    QString report(const ReferenceTables& tables, bool classicNames,
                   const ScanProgress& progress = {}) const;
    // The candidate characters of the picked combination under the constraints.
    QString candidates(const ReferenceTables& tables,
                       CandidateChoice choice = CandidateChoice::Suitable) const;

    // The window's unload: the working table emptied, the constraints and the name cleared.
    void close(Database& textlib);

private:
    GridState state_;
    PosState positions_;
    std::vector<Combo> combos_;
};

}  // namespace veyra
