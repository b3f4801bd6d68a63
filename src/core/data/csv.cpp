#include "core/data/csv.h"

#include <QRegularExpression>

namespace veyra {

namespace {

QString quoted(const QString& field, CsvQuoting quoting) {
    if (quoting == CsvQuoting::WhenNeeded && !field.contains(QLatin1Char(',')) &&
        !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n')) &&
        !field.contains(QLatin1Char('\r'))) {
        return field;
    }
    QString text = field;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The field itself, or with an apostrophe in front when a spreadsheet would take it for a
// formula.
QString safeCell(const QString& field) {
    if (field.isEmpty()) {
        return field;
    }
    // The characters with which spreadsheet programs start a formula, the full-width and
    // minus-sign forms some of them take too, and the tab and carriage return that some of
    // them skip before one.
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r\uFF1D\uFF0B\uFF0D\uFF20\u2212");
    if (!kFormulaStarts.contains(field.front())) {
        return field;
    }
    static const QRegularExpression kPlainNumber(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]+)?\\z"));
    if (kPlainNumber.match(field).hasMatch()) {
        return field;
    }
    return QLatin1Char('\'') + field;
}

}  // namespace

QByteArray CsvWithBom(const QList<QStringList>& rows, CsvQuoting quoting) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString& f : row) {
            fields.append(quoted(safeCell(f), quoting));
        }
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace veyra
