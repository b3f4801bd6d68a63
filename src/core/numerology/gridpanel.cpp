#include "core/numerology/gridpanel.h"

namespace veyra {

GridPanelContent GridPanelContentFor(const GridState& s) {
    GridPanelContent c;
    auto put = [&](int slot, const QString& character, std::int16_t strokes) {
        c.cells[static_cast<std::size_t>(slot)] = {true, character, QString::number(strokes)};
    };
    // Single surname: slot 1 (the surname stands next to the given name); compound: 0 and 1.
    if (s.xingLen == 2) {
        put(0, s.xingZi1, s.xingBh1);
        put(1, s.xingZi2, s.xingBh2);
    } else {
        put(1, s.xingZi1, s.xingBh1);
    }
    put(2, s.mingZi1, s.mingBh1);
    if (s.mingLen == 2) {
        put(3, s.mingZi2, s.mingBh2);
    }
    c.grids = s.grids();
    c.tianElement = GridElement(s.tiange);
    c.renElement = GridElement(s.renge);
    c.diElement = GridElement(s.dige);
    c.zongElement = GridElement(s.zongge);
    c.waiElement = GridElement(s.waige);
    return c;
}

}  // namespace veyra
