#pragma once

#include <QString>
#include <array>

#include "core/numerology/grids.h"

namespace veyra {

// What the main window's grid panel shows for a name: four character slots from top to
// bottom (lblN1..lblN4 with their stroke labels lblZBh(0..3)), the five grid numbers and
// their element texts.
struct GridPanelSlot {
    bool visible = false;
    QString character;
    QString strokes;
};

struct GridPanelContent {
    std::array<GridPanelSlot, 4> cells;
    Grids grids;
    QString tianElement;
    QString renElement;
    QString diElement;
    QString zongElement;
    QString waiElement;
};

// Places the characters of a looked-up name into the slots by surname and given-name length.
GridPanelContent GridPanelContentFor(const GridState& state);

}  // namespace veyra
