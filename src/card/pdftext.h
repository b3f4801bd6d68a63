#pragma once

#include <QByteArray>

namespace veyra {

// Qt's PDF writer tells readers which character each glyph stands for by taking the lowest
// code point the font draws with that glyph. The CJK faces draw a radical (⼈ U+2F08), a
// stroke (㇐ U+31D0) and the ideograph itself (人, 一) with one glyph, so a reader would
// copy and search radicals. This rewrites those entries of the text maps (/ToUnicode) of a
// PDF written by QPdfWriter to the ideographs, in place and byte for byte the same length;
// returns how many entries it changed.
int UnifyIdeographsInPdfText(QByteArray& pdf);

// The unified ideograph a radical, stroke or other compatibility form stands for; the
// character itself when it is none.
char16_t UnifiedIdeograph(char16_t c);

}  // namespace veyra
