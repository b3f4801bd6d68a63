#pragma once

#include "gui/kit/childwindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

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
    void setUpGrid();
    void buildNavigationBar();
    void setUpDetailText();
    // The search code, "查找" and "全部" in their frame.
    QFrame* buildSearchFrame();
    void layOut(QFrame* searchFrame);
    void connectSignals();
    void loadAll();
    void applyColumnWidths();
    void moveTo(int row);
    void updatePosition();
    void deleteSelectedRows();

    IdiomModel* model_;
    QTableView* grid_;    // DBGridcy
    QFrame* navigation_;  // DataCy
    QLabel* positionLabel_;
    QTextEdit* detailText_;                // txtxiang
    QLineEdit* codeEdit_;                  // txtcha
    QPushButton* searchButton_ = nullptr;  // cmdCha
    QPushButton* showAllButton_;           // cmdQb
    QToolButton* firstButton_ = nullptr;
    QToolButton* previousButton_ = nullptr;
    QToolButton* nextButton_ = nullptr;
    QToolButton* lastButton_ = nullptr;
};

}  // namespace veyra
