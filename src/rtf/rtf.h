#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich-text (RTF) files of the output document.
namespace veyra::rtf {

// Parses RTF `data` into `doc` (cleared first only on success). On failure returns false,
// leaves `doc` untouched and puts a message for the user into `*error` (when not null).
//
// What is kept: text, paragraphs with their alignment, per run the font family, size,
// bold, italic, underline and colour, and PNG and JPEG pictures (\pngblip, \jpegblip) at
// the size they are shown at, as image resources of the document. Other pictures, objects,
// headers, footers, style sheets, document information and unknown `\*` destinations are
// skipped; of a field only its shown result is kept; table cells become tab-separated text,
// one paragraph per row. Pictures decode to at most 64 Mi pixels together.
//
// Damaged files:
// - data not starting with "{\rtf" (after optional whitespace or a UTF-8 byte-order mark)
//   is not rich text;
// - anything after the group that opened with "{\rtf" closes (surplus closing braces,
//   padding) is ignored;
// - a file that ends with groups still open (cut off) keeps the text read up to that
//   point, minus an incomplete multi-byte character at the very end, provided some body
//   text or paragraph mark had been reached; a file cut off before that fails;
// - more than 256 nested groups, more than 64 MiB of input, or a body larger than the
//   reader's limits fail.
bool ReadRtf(const QByteArray& data, QTextDocument& doc, QString* error);

// The largest input ReadRtf takes, so that a caller can refuse a larger file before
// reading it, and the message for one.
inline constexpr qint64 kMaxRtfBytes = 64 * 1024 * 1024;
QString TooLargeMessage();

// Writes the document as RTF: \ansi\ansicpg936, \deff0, font and colour tables, one \par
// per paragraph with its alignment, and per run font, size, bold, italic, underline and
// colour. Non-ASCII text is written as \uN followed by its code page 936 bytes as \'xx
// (\uc2 for a double-byte character), or "?" when code page 936 has no such character.
// A picture (an image resource of the document) is written as PNG data in {\pict\pngblip}
// with the size it is shown at.
QByteArray WriteRtf(const QTextDocument& doc);

}  // namespace veyra::rtf
