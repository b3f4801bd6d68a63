#pragma once

#include <QStringList>
#include <QTableWidget>

namespace veyra {

// A list of rows in report form, as the record lists and the combination list use it:
// a header row, text columns, sorting by the text of a clicked column (always ascending,
// and it stays on, so a refill comes out sorted), and grid lines with whole-row selection
// once a fill has brought rows. Cells are not editable in place.
class SortableList : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString header;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit SortableList(QWidget* parent = nullptr);

    // Removes every row and column and sets up the columns.
    void setColumns(const QList<Column>& columns);
    // Adds the rows (one text per column each); when there is at least one row, grid lines
    // and whole-row selection are switched on and stay on.
    void addRows(const QList<QStringList>& rows);
    // The text of a cell of the selected row; empty when no row is selected.
    QString selectedText(int column) const;
    // The row under a point of the viewport, or -1.
    int rowAt(const QPoint& viewportPos) const { return indexAt(viewportPos).row(); }
    // The column the list is sorted by, or -1 while no header was clicked.
    int sortColumn() const { return sortColumn_; }

private:
    static constexpr int kDefaultColumnWidth = 90;
    static constexpr int kMinimumColumnWidth = 40;

    void sortByColumn(int column);

    QList<Column> columns_;
    int sortColumn_ = -1;
};

}  // namespace veyra
