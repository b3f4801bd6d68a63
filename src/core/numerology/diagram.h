#pragma once

#include <QString>

#include "core/numerology/grids.h"

namespace veyra {

// The text diagram of a name's grids that precedes the report in the output document.
// CJK characters take two display columns and Latin ones one, so with a font whose Latin
// glyphs are half as wide as CJK glyphs the characters of the name stand one under another
// and 天格, 人格 and 地格 line up to their right.
QString ComposeDiagram(const GridState& state);

}  // namespace veyra
