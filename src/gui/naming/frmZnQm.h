#pragma once

#include <memory>
#include <optional>

#include "core/naming/suggest.h"
#include "core/numerology/analysis.h"
#include "gui/kit/childwindow.h"

class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimer;

namespace veyra {

class SuggestOptionsPanel;
class SortableList;
class SuggestionModel;

// "智能起名": whole names for a surname, ranked by score. The options rerun the search as
// they change; the scoring runs on a worker thread, with a busy bar when it takes longer
// than a moment. A double-click writes the name's full analysis into the output document;
// names can be marked "收藏" (kept in the user database) and the table exported as CSV.
class frmZnQm final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmZnQm(MainWindowPort& main);
    ~frmZnQm() override;

    // "起名": starts a run with the current options (the previous one's result is dropped).
    void suggest();
    // The analysis of the current row's name into the output document.
    void analyseCurrent();
    // "名片": the current row's name as a card, with its score and classic line.
    void showCard();
    // Marks or unmarks the current row's name.
    void toggleFavourite();
    // "导出": the table, as filtered and sorted, to a CSV file.
    void exportTable();
    // "读一读": speaks the current row's full name.
    void speakCurrent();
    // "比较": the selected favourites (two to five) side by side.
    void compareFavourites();

signals:
    // A run's names are in the table (or its message was shown).
    void suggestionsShown();

private:
    QWidget* buildLeftColumn();
    QWidget* buildNamesPage();
    QWidget* buildFavouritesPage();
    QWidget* buildAnalysisPage();
    void setUpTable();
    void setUpBusyIndicators();
    void connectSignals();
    // The suggestion tables: read once for the window, indexed on a worker (a "起名" that
    // comes first waits for them); the window closes when they cannot be read.
    void loadData();
    void removeFavourite();
    void showResult(const SuggestResult& result, qint64 milliseconds);
    void showDetail();
    void filterChanged();
    void optionChanged();
    void refreshFavourites();
    void analyse(const QString& surname, const QString& given);
    // The analysis of a listed name with the birth entered; nothing (after a message) when
    // the birth or the name is refused.
    std::optional<Analysis> analysisOf(const QString& surname, const QString& given);
    int currentRow() const;

    std::shared_ptr<const SuggestionData> data_;
    SuggestResult shown_;            // the names in the table, for explaining one that is not there
    int generation_ = 0;             // the latest run; older results are dropped
    bool suggestWhenReady_ = false;  // "起名" came before the tables were ready

    SuggestOptionsPanel* optionsPanel_;  // scrZnTj
    QLineEdit* filterEdit_;              // txtZnSx
    QTabWidget* tabs_;
    QTableView* table_;  // lvZnMing
    SuggestionModel* model_;
    QSortFilterProxyModel* proxy_;
    QTextEdit* detailText_;    // txtZnXx
    QTextEdit* analysisText_;  // txtZnFx: the analysis of a name, also written to the document
    QLabel* statusLabel_;      // lblZnZt
    QProgressBar* busyBar_;
    QTimer* busyTimer_;                   // shows the busy bar after 200 ms
    QTimer* rerunTimer_;                  // runs again shortly after an option changed
    QPushButton* favouriteButton_;        // cmdZnSc
    QPushButton* exportButton_;           // cmdZnDc
    QPushButton* analyseButton_;          // cmdZnFx
    QPushButton* cardButton_;             // cmdZnMp
    QPushButton* speakButton_;            // cmdZnDu
    SortableList* favourites_;            // lvZnSc
    QPushButton* removeFavouriteButton_;  // cmdZnScSc
    QPushButton* compareButton_;          // cmdZnBj
};

}  // namespace veyra
