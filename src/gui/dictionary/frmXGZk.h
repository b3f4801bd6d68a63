#pragma once

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTextEdit;

namespace veyra {

class AppContext;

class CharacterModel;

// "字库编辑": the character table in an editable grid. Edits, new rows and deletions are
// written at once, to the reference table and to the user's own edits, which survive a new
// reference database. The grid narrows to one stroke count or one character; "更新"
// writes the rows shown to a text file the user chooses (datatext.txt in the documents
// folder at first) and says where. The scratch box below keeps its text between sessions;
// a character selected in it goes into the search box.
class frmXGZk final : public QWidget {
    Q_OBJECT
public:
    explicit frmXGZk(AppContext& context, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    // "查字": the rows of the typed character.
    void findCharacter();
    // A stroke count chosen in the list: its rows in id order (0: every row).
    void showStrokes(int strokes);
    // "更新": the rows shown, to the file the user chooses; says where they went.
    void exportRows();
    // Appends an empty row at the end and starts editing its character.
    void appendRow();
    // Deletes the selected rows after asking.
    void deleteSelectedRows();

private:
    void setUpGrid();
    void setUpSearchFields();
    // The scratch box; returns its caption.
    QLabel* setUpScratch();
    void createButtons();
    void createGridActions();
    void layOut(QLabel* scratchLabel);
    void loadCharacters();
    void connectSignals();
    void setColumnWidths();

    AppContext& context_;
    QTableView* grid_;  // DBGrid1
    CharacterModel* model_ = nullptr;
    QSortFilterProxyModel* filter_;
    QComboBox* strokesList_;               // cboZk
    QLineEdit* characterEdit_;             // txtcha
    QTextEdit* scratch_;                   // txtjs
    QPushButton* findButton_ = nullptr;    // cmdCha
    QPushButton* exportButton_ = nullptr;  // btnupdate
    QPushButton* quitButton_ = nullptr;    // btnquit
    QAction* appendAction_ = nullptr;      // mnuAppend
    QAction* deleteAction_ = nullptr;      // mnuDelete
};

}  // namespace veyra
