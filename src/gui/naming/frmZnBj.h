#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace veyra {

// "比较": two to five favourite names side by side (score and its parts, sound, grids,
// elements, strokes, meanings, source), with "导出" to a CSV file. Esc closes it.
class frmZnBj final : public QWidget {
    Q_OBJECT
public:
    // `rows` as CompareNames makes them: a header row of names, then one row per item.
    frmZnBj(const QList<QStringList>& rows, QWidget* owner);

    // "导出": the table to a CSV file.
    void exportTable();

private:
    QList<QStringList> rows_;
    QTableWidget* table_;  // lvZnBj
};

}  // namespace veyra
