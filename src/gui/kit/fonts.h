#pragma once

#include "rtf/documentfont.h"

class QTextEdit;

namespace veyra {

// Maps "宋体" to a CJK face whose Latin glyphs are half as wide as its CJK glyphs, so the
// text diagram of the grids lines up. Call once at start-up (tests too).
void InstallFontSubstitutions();

// Sets the whole text of a box, and text put into it later, in "宋体" at `points`.
void SetDocumentFontSize(QTextEdit* box, double points);

}  // namespace veyra
