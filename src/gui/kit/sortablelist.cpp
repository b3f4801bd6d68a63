#include "gui/kit/sortablelist.h"

#include <QCollator>
#include <QHeaderView>

namespace veyra {

namespace {

// Chinese text sorts by its reading (何 before 刘 before 吴), digits by their value.
class CollatedItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        static const QCollator collator = [] {
            QCollator c{QLocale(QLocale::Chinese, QLocale::China)};
            c.setNumericMode(true);
            return c;
        }();
        return collator.compare(text(), other.text()) < 0;
    }
};

}  // namespace

SortableList::SortableList(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the list for the next control
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    horizontalHeader()->setMinimumSectionSize(kMinimumColumnWidth);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SortableList::sortByColumn);
}

void SortableList::setColumns(const QList<Column>& columns) {
    clear();
    setRowCount(0);
    columns_ = columns;
    setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const Column& c : columns) {
        headers << c.header;
    }
    setHorizontalHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        horizontalHeaderItem(i)->setTextAlignment(columns[i].alignment | Qt::AlignVCenter);
    }
}

void SortableList::addRows(const QList<QStringList>& rows) {
    const int first = rowCount();
    setRowCount(first + static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columnCount() && c < rows[r].size(); ++c) {
            auto* item = new CollatedItem(rows[r][c]);
            item->setTextAlignment(columns_[c].alignment | Qt::AlignVCenter);
            setItem(first + r, c, item);
        }
    }
    if (!rows.isEmpty()) {
        setShowGrid(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // The last column takes the width that is left. Sizing it too would fix it at the
    // width it had before the list was laid out, and a list narrower than that would
    // scroll sideways into an empty column.
    for (int c = 0; c + 1 < columnCount(); ++c) {
        resizeColumnToContents(c);
        setColumnWidth(c, qMax(columnWidth(c) + 12, kDefaultColumnWidth));
    }
    if (sortColumn_ >= 0) {
        sortItems(sortColumn_, Qt::AscendingOrder);
    }
}

QString SortableList::selectedText(int column) const {
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return {};
    }
    const QTableWidgetItem* cell = item(selected.first()->row(), column);
    return cell ? cell->text() : QString();
}

void SortableList::sortByColumn(int column) {
    sortColumn_ = column;
    sortItems(column, Qt::AscendingOrder);
}

}  // namespace veyra
