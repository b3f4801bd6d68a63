/*
 * Builds a read-only comparison table from rows of strings. The first row supplies the column
 * headers from its second cell on. Each later row supplies a row header from its first cell and
 * the cells from the rest. The window deletes itself when closed, and "导出" writes the rows it was
 * given, header row included, to a CSV file.
 */
#include "gui/naming/frmZnBj.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/csv.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/filedialog.h"
#include "gui/kit/messages.h"

namespace veyra {

frmZnBj::frmZnBj(const QList<QStringList>& rows, QWidget* owner)
    : rows_(rows), table_(new QTableWidget) {
    setObjectName(QStringLiteral("frmZnBj"));
    setWindowTitle(QStringLiteral("比较收藏的名字"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The first cell of the header row sits above the row headers, so it is not a column. A header
    // row of 4 cells gives 3 name columns; no rows at all gives 0 columns and 0 table rows.
    const int columns = rows.isEmpty() ? 0 : static_cast<int>(rows.front().size()) - 1;
    table_->setObjectName(QStringLiteral("lvZnBj"));
    table_->setAccessibleName(QStringLiteral("名字比较"));
    table_->setRowCount(rows.isEmpty() ? 0 : static_cast<int>(rows.size()) - 1);
    table_->setColumnCount(columns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->setTabKeyNavigation(false);
    for (int c = 0; c < columns; ++c) {
        table_->setHorizontalHeaderItem(c, new QTableWidgetItem(rows[0][c + 1]));
    }
    for (int r = 1; r < rows.size(); ++r) {
        table_->setVerticalHeaderItem(r - 1, new QTableWidgetItem(rows[r][0]));
        // A row shorter than the header leaves its last cells empty instead of reading past its
        // end; cells beyond the header's width are dropped.
        for (int c = 0; c < columns && c + 1 < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c + 1]);
            // The tooltip repeats the full text, since stretched columns may cut long meanings or
            // sources.
            item->setToolTip(rows[r][c + 1]);
            table_->setItem(r - 1, c, item);
        }
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->resizeRowsToContents();

    auto* exportButton = NamedButton(QStringLiteral("cmdZnBjDc"), QStringLiteral("导出(&E)"));
    auto* closeButton = NamedButton(QStringLiteral("cmdZnBjGb"), QStringLiteral("关闭(&C)"));
    connect(exportButton, &QPushButton::clicked, this, &frmZnBj::exportTable);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    // Width starts at 200 and grows by 180 per column, capped at 960. So 2 columns give 560, 4
    // give 920, and 5 would give 1100, which is capped to 960.
    resize(std::min(200 + 180 * columns, 960), 560);
    CloseOnEscape(this);
    ShowCentredOver(this, owner);
}

void frmZnBj::exportTable() {
    QString name = QStringLiteral("名字比较.csv");
    const QString file =
        GetSaveFileName(this, name, QStringLiteral("导出比较表"), QStringLiteral("CSV 表格|*.csv"));
    if (file.isEmpty()) {
        return;
    }
    QSaveFile out(file);
    // QSaveFile replaces the chosen file only on a successful commit. A failed open, write or
    // commit leaves the file as it was and reports the error text.
    if (!out.open(QIODevice::WriteOnly) || out.write(CsvWithBom(rows_)) < 0 || !out.commit()) {
        ShowMessage(QStringLiteral("无法写入“%1”：%2").arg(file, out.errorString()), {}, this);
    }
}

}  // namespace veyra
