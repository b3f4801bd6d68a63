#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "core/naming/combos.h"
#include "core/naming/positioning.h"
#include "gui/kit/childwindow.h"

class QAction;
class QCheckBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextEdit;

namespace veyra {

class FrmXSzy;
class GridPanel;
class NamingSession;
class PositionWindow;
class SortableList;

// "该姓氏的所有最佳组合": the naming window. On opening it searches every good stroke
// combination for the session's surname and lists them; picking one shows its grids and
// report; "查字" lists the candidate characters; the list's pop-up menu sets positioning
// constraints; selecting a character in the text shows its meaning.
class frmQm final : public MainLockedWindow {
    Q_OBJECT
public:
    frmQm(MainWindowPort& main, std::unique_ptr<NamingSession> session);
    ~frmQm() override;

    NamingSession& session() const { return *session_; }
    // Picking the list's current row (a click on the list; moving to a row with the
    // keyboard picks it too). With no row: the message that there is no combination.
    void pickSelected();
    // "查字": the candidates of the current row, which it picks first when it is not yet
    // the picked one.
    void showCandidates();
    // "打印"
    void print();
    const PositionMenu& positionMenu() const { return menuState_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpViews();
    void setUpTextControls();
    void createPositionMenu();
    void createOptions();
    void layOut();
    void connectList();
    void installEventFilters();
    void connectOptions();
    void connectPositionMenu();
    void load();
    // The positioning menu ("mymenu") at a point of the screen.
    void popupPositionMenu(const QPoint& globalPos);
    // Picks row `row` of the list: its strokes, the grids and the report.
    void pickRow(int row);
    // The combination of a list row.
    Combo comboAt(int row) const;
    void showCharacterDetail();
    void setMeaningWindow(bool shown);
    void setTextSize(int sliderValue);
    void positionEvent(PositionEvent event, const QString& character = {});
    void openPositionWindow(PositionWindow* window);
    void confirmPinyin(PositionWindow* window, const QString& text);
    void confirmCharacter(PositionWindow* window, const QString& text, PositionEvent event);
    void applyMenuState();

    std::unique_ptr<NamingSession> session_;
    SortableList* combos_;                 // lvfiles
    GridPanel* grids_;                     // Frame1
    QTextEdit* text_;                      // txtjs
    QTextEdit* printCopy_;                 // txtQmTEMP
    QSlider* sizeSlider_;                  // Slider1
    QProgressBar* progress_;               // Prb
    QCheckBox* meaningCheck_;              // CheckZy
    QCheckBox* classicCheck_;              // chKDNQM
    QCheckBox* showAllCheck_;              // chkShowAll: also the characters unsuitable in names
    QPushButton* printButton_ = nullptr;   // cmdLz
    QPushButton* lookUpButton_ = nullptr;  // cboChz
    QMenu* positionMenu_;                  // mymenu
    QAction* pinyinItem_;                  // MNUPYDW
    QAction* cancelPinyinItem_;            // MNUQXPY
    QAction* firstItem_;                   // MNUONE
    QAction* cancelFirstItem_;             // MNUQXONE
    QAction* secondItem_;                  // MNUTWO
    QAction* cancelSecondItem_;            // MNUQXTWO
    PositionMenu menuState_;
    std::optional<Combo> picked_;   // the combination whose report or candidates are shown
    bool candidatesShown_ = false;  // the text box holds the candidate lists
    QString noComboReason_;         // why the list is empty; empty when it is not
    bool reasonShown_ = false;
    QPointer<FrmXSzy> meaningWindow_;
    QPointer<PositionWindow> positionWindows_[3];
};

}  // namespace veyra
