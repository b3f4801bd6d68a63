#pragma once

#include "gui/kit/childwindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTextEdit;
class QPushButton;
class QTableView;

namespace veyra {

class IdiomModel;

// "成语查询": the idiom table in an editable grid, searched by a code made of the first
// letters of the idiom's syllables; a click on an idiom's number shows the idiom in full.
// Closes at once, without a message, when the reference database is missing.
class frmCengY final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmCengY(MainWindowPort& main);

    // "查找": the idioms of the typed code.
    void search();
    // "全部": every idiom again.
    void showAll();
    // A click in the grid: the detail of the idiom whose number is the current cell's text.
    void showDetail();
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAll();
    void applyColumnWidths();
    void moveTo(int row);
    void updatePosition();
    void deleteSelectedRows();

    IdiomModel* model_;
    QTableView* grid_;    // DBGridcy
    QFrame* navigation_;  // DataCy
    QLabel* positionLabel_;
    QTextEdit* detailText_;       // txtxiang
    QLineEdit* codeEdit_;         // txtcha
    QPushButton* showAllButton_;  // cmdQb
};

}  // namespace veyra
