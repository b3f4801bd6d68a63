#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace veyra {

// Rows as CSV in UTF-8 with a byte-order mark, the form spreadsheet programs open with the
// Chinese text intact: fields separated by commas, rows ended by CRLF, and a field that
// holds a comma, a quote or a line break quoted, with its quotes doubled.
QByteArray CsvWithBom(const QList<QStringList>& rows);

}  // namespace veyra
