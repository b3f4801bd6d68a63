#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace veyra {

// Which fields are written in double quotes.
enum class CsvQuoting {
    WhenNeeded,  // a field that holds a comma, a quote or a line break
    Always,      // every field
};

// Rows as CSV in UTF-8 with a byte-order mark, the form spreadsheet programs open with the
// Chinese text intact: fields separated by commas, rows ended by CRLF, a quoted field with
// its quotes doubled. A field that a spreadsheet would run as a formula (one that begins
// with = + - @, a tab or a carriage return, and is not a plain number) is written with an
// apostrophe in front, so an edited character or reading can never run as a formula. Every
// export writes through this one routine.
QByteArray CsvWithBom(const QList<QStringList>& rows, CsvQuoting quoting = CsvQuoting::WhenNeeded);

}  // namespace veyra
