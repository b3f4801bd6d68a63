/*
 * The smart-naming window holds an options panel, a filterable table of suggested names, a
 * favourites list and an analysis page. At opening, the reference tables are read on the GUI
 * thread and turned into SuggestionData on a worker; a search asked for before data_ is set is
 * remembered in suggestWhenReady_ and run once the data arrives. Each search is checked on the GUI
 * thread and scored on its own worker, and only the newest run, tracked by generation_, fills the
 * model. Rows are reached through the RowNumbers proxy, so actions map the current view row back
 * to a model row. Favourites are written through SetFavourite and mirrored in the list and in the
 * table's marks.
 */
#include "gui/naming/frmZnQm.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/data/csv.h"
#include "core/data/dberror.h"
#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/numerology/analysis.h"
#include "core/records/records.h"
#include "gui/card/frmCard.h"
#include "gui/kit/birthinput.h"
#include "gui/kit/controls.h"
#include "gui/kit/filedialog.h"
#include "gui/kit/fonts.h"
#include "gui/kit/guard.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordlist.h"
#include "gui/kit/sortablelist.h"
#include "gui/kit/speech.h"
#include "gui/naming/frmZnBj.h"
#include "gui/naming/suggestionmodel.h"
#include "gui/naming/suggestoptions.h"

namespace veyra {

namespace {

// The limit passed to optionsPanel_->options() wherever options are read: for runs, explanations
// and comparisons.
constexpr int kShownNames = 300;

// Row numbers of the table as shown (1, 2, 3 … after filtering and sorting too).
class RowNumbers final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Shows section + 1, which is the position in the shown order rather than the source row.
    // Sorting or filtering therefore never leaves gaps in the numbers. Every other header comes
    // from the source model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
            return section + 1;
        }
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }
};

// The favourites of a surname: their given names (a file that cannot be read was reported
// when the favourites list was filled).
QSet<QString> FavouritesOf(AppContext& context, const QString& surname) {
    QSet<QString> out;
    for (const FavouriteName& f : ReadFavouritesTolerant(context)) {
        // Only favourites stored under exactly this surname count. The set holds given names, so
        // duplicates collapse into one entry.
        if (f.surname == surname) {
            out.insert(f.given);
        }
    }
    return out;
}

}  // namespace

frmZnQm::frmZnQm(MainWindowPort& main)
    : MainLockedWindow(main),
      optionsPanel_(new SuggestOptionsPanel),
      filterEdit_(NamedLineEdit(QStringLiteral("txtZnSx"), QStringLiteral("筛选"))),
      tabs_(new QTabWidget),
      table_(new QTableView),
      model_(new SuggestionModel(this)),
      proxy_(new RowNumbers(this)),
      detailText_(new QTextEdit),
      analysisText_(new QTextEdit),
      statusLabel_(new QLabel),
      busyBar_(new QProgressBar),
      busyTimer_(new QTimer(this)),
      rerunTimer_(new QTimer(this)),
      favouriteButton_(NamedButton(QStringLiteral("cmdZnSc"), QStringLiteral("收藏(&S)"))),
      exportButton_(NamedButton(QStringLiteral("cmdZnDc"), QStringLiteral("导出(&E)"))),
      analyseButton_(NamedButton(QStringLiteral("cmdZnFx"), QStringLiteral("分析(&A)"))),
      cardButton_(NamedButton(QStringLiteral("cmdZnMp"), QStringLiteral("名片(&M)"))),
      speakButton_(NamedButton(QStringLiteral("cmdZnDu"), QStringLiteral("读一读(&R)"))),
      favourites_(new SortableList),
      removeFavouriteButton_(
          NamedButton(QStringLiteral("cmdZnScSc"), QStringLiteral("取消收藏(&D)"))),
      compareButton_(NamedButton(QStringLiteral("cmdZnBj"), QStringLiteral("比较(&B)"))) {
    setObjectName(QStringLiteral("frmZnQm"));
    setWindowTitle(QStringLiteral("智能起名"));
    // Fits a 1024×768 screen with the frame and a panel; the options scroll when short.
    resize(990, 660);

    // This must precede connectSignals, because the selection model it connects to exists only
    // once the table has its model.
    setUpTable();
    setUpBusyIndicators();
    tabs_->setObjectName(QStringLiteral("tabZn"));
    tabs_->addTab(buildNamesPage(), QStringLiteral("推荐"));
    tabs_->addTab(buildFavouritesPage(), QStringLiteral("收藏夹"));
    tabs_->addTab(buildAnalysisPage(), QStringLiteral("分析"));

    auto* splitter = new QSplitter;
    splitter->addWidget(buildLeftColumn());
    splitter->addWidget(tabs_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 650});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    connectSignals();
    // loadData may schedule a close when the tables cannot be read; the rest of the construction
    // still runs first.
    loadData();
    refreshFavourites();
    // With no current row yet, this call only sets the buttons' enabled state.
    showDetail();
    optionsPanel_->focusSurname();
}

// The options over the detail of the chosen name; the detail takes what the options leave.
QWidget* frmZnQm::buildLeftColumn() {
    detailText_->setObjectName(QStringLiteral("txtZnXx"));
    detailText_->setAccessibleName(QStringLiteral("评分明细"));
    detailText_->setReadOnly(true);
    detailText_->setTabChangesFocus(true);
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(optionsPanel_);
    left->addWidget(detailText_);
    // The 3:2 stretch gives the options the larger share of any extra height.
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);
    return left;
}

void frmZnQm::setUpTable() {
    proxy_->setSourceModel(model_);
    // Sorting and filtering read the model's own roles, not the displayed text.
    proxy_->setSortRole(SuggestionModel::kSortRole);
    proxy_->setFilterRole(SuggestionModel::kFilterRole);
    // A key column of -1 lets the filter match text in any column.
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table_->setObjectName(QStringLiteral("lvZnMing"));
    table_->setAccessibleName(QStringLiteral("推荐的名字"));
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    // The highest score comes first when the window opens.
    table_->sortByColumn(SuggestionModel::kScore, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons; Enter analyses the chosen name.
    table_->setTabKeyNavigation(false);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // WidgetShortcut limits Enter to the table itself, so Enter in the filter box or on a
        // button is not caught.
        auto* enter =
            new QShortcut(QKeySequence(key), table_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, &frmZnQm::analyseCurrent);
    }
    // Row height follows the font: its line height plus 8 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The array is sized by kColumns. More widths than columns would not compile, and fewer would
    // leave the remaining columns at width 0.
    const int widths[SuggestionModel::kColumns] = {80, 44, 44, 44, 44, 120, 44, 52, 240, 240, 40};
    for (int c = 0; c < SuggestionModel::kColumns; ++c) {
        table_->setColumnWidth(c, widths[c]);
    }
}

// The busy bar shows when a run takes longer than a moment; an option changed reruns
// shortly after, once for a burst of changes.
void frmZnQm::setUpBusyIndicators() {
    busyBar_->setObjectName(QStringLiteral("prgZn"));
    busyBar_->setAccessibleName(QStringLiteral("正在计算"));
    // A 0..0 range turns the bar into an endless busy indicator with no percentage.
    busyBar_->setRange(0, 0);
    busyBar_->setMaximumHeight(14);
    busyBar_->setTextVisible(false);
    busyBar_->hide();
    statusLabel_->setObjectName(QStringLiteral("lblZnZt"));
    busyTimer_->setSingleShot(true);
    // Runs that finish within 200 ms never show the bar.
    busyTimer_->setInterval(200);
    rerunTimer_->setSingleShot(true);
    // Restarting a running single-shot timer pushes its timeout back. Three changes 100 ms apart
    // therefore give one run, 150 ms after the last change.
    rerunTimer_->setInterval(150);
}

QWidget* frmZnQm::buildNamesPage() {
    filterEdit_->setPlaceholderText(QStringLiteral("按名字、拼音、字义或出处筛选"));
    filterEdit_->setClearButtonEnabled(true);
    auto* page = new QWidget;
    auto* names = new QVBoxLayout(page);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(
        BuddyLabel(QStringLiteral("lblZnSx"), QStringLiteral("筛选"), filterEdit_));
    filterRow->addWidget(filterEdit_, 1);
    names->addLayout(filterRow);
    names->addWidget(table_, 1);
    // The status goes on a line of its own, so that the buttons always fit.
    statusLabel_->setWordWrap(true);
    // An ignored horizontal size policy lets a long status wrap instead of widening the page.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(statusLabel_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(busyBar_, 1);
    buttonRow->addStretch();
    buttonRow->addWidget(analyseButton_);
    buttonRow->addWidget(speakButton_);
    buttonRow->addWidget(cardButton_);
    buttonRow->addWidget(favouriteButton_);
    buttonRow->addWidget(exportButton_);
    names->addLayout(buttonRow);
    return page;
}

QWidget* frmZnQm::buildFavouritesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    favourites_->setObjectName(QStringLiteral("lvZnSc"));
    favourites_->setAccessibleName(QStringLiteral("收藏的名字"));
    // compareFavourites takes every selected row, so several rows must be selectable.
    favourites_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    favourites_->setTabKeyNavigation(false);
    column->addWidget(favourites_, 1);
    auto* buttons = new QHBoxLayout;
    auto* compareHint = new QLabel(QStringLiteral("按住 Ctrl 选两到五个名字，再按“比较”"));
    compareHint->setObjectName(QStringLiteral("lblZnBj"));
    buttons->addWidget(compareHint);
    buttons->addStretch();
    buttons->addWidget(compareButton_);
    buttons->addWidget(removeFavouriteButton_);
    column->addLayout(buttons);
    return page;
}

QWidget* frmZnQm::buildAnalysisPage() {
    analysisText_->setObjectName(QStringLiteral("txtZnFx"));
    analysisText_->setAccessibleName(QStringLiteral("名字分析"));
    analysisText_->setReadOnly(true);
    // Long lines of the analysis scroll sideways instead of breaking.
    analysisText_->setLineWrapMode(QTextEdit::NoWrap);
    analysisText_->setFont(QFont(QString::fromUtf8(kDocumentFont), 11));
    analysisText_->setTabChangesFocus(true);
    return analysisText_;
}

void frmZnQm::connectSignals() {
    // The bar appears only when the 200 ms timer runs out. showResult stops the timer and hides
    // the bar.
    connect(busyTimer_, &QTimer::timeout, busyBar_, &QWidget::show);
    connect(rerunTimer_, &QTimer::timeout, this, &frmZnQm::suggest);
    connect(optionsPanel_, &SuggestOptionsPanel::suggestRequested, this, &frmZnQm::suggest);
    // Every option reruns the search once a surname is in.
    connect(optionsPanel_, &SuggestOptionsPanel::changed, this, &frmZnQm::optionChanged);
    connect(filterEdit_, &QLineEdit::textChanged, this, &frmZnQm::filterChanged);
    connect(table_, &QTableView::doubleClicked, this, &frmZnQm::analyseCurrent);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmZnQm::showDetail);
    connect(analyseButton_, &QPushButton::clicked, this, &frmZnQm::analyseCurrent);
    connect(cardButton_, &QPushButton::clicked, this, &frmZnQm::showCard);
    connect(speakButton_, &QPushButton::clicked, this, &frmZnQm::speakCurrent);
    connect(compareButton_, &QPushButton::clicked, this, &frmZnQm::compareFavourites);
    connect(favouriteButton_, &QPushButton::clicked, this, &frmZnQm::toggleFavourite);
    connect(exportButton_, &QPushButton::clicked, this, &frmZnQm::exportTable);
    // selectedText(0) and selectedText(1) are the selected favourite's surname and given-name
    // columns, as refreshFavourites lays them out.
    connect(favourites_, &QTableWidget::itemDoubleClicked, this,
            [this] { analyse(favourites_->selectedText(0), favourites_->selectedText(1)); });
    connect(removeFavouriteButton_, &QPushButton::clicked, this, &frmZnQm::removeFavourite);
}

void frmZnQm::loadData() {
    // Read here, on the thread that owns the tables; the indexes (most of the time) are
    // built on a worker, so that the window answers at once.
    std::shared_ptr<SuggestionParts> parts;
    // A failure is reported by RunGuarded, and parts is then left null.
    RunGuarded(
        [&] { parts = std::make_shared<SuggestionParts>(ReadSuggestionParts(context().tables())); },
        this);
    if (!parts) {
        // The message was shown; without the reference tables there is nothing to offer.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The worker writes into this shared slot, and the finished handler reads it on this window's
    // thread. data_ is therefore assigned only on the GUI thread.
    auto built = std::make_shared<std::shared_ptr<const SuggestionData>>();
    QThread* worker = QThread::create(
        [parts, built] { *built = std::make_shared<const SuggestionData>(std::move(*parts)); });
    // Nothing holds the thread object, so it deletes itself once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // If the window is destroyed first, Qt drops this connection, and the built data is freed
    // together with the lambda.
    connect(worker, &QThread::finished, this, [this, built] {
        data_ = *built;
        if (suggestWhenReady_) {
            suggestWhenReady_ = false;
            suggest();
        }
    });
    worker->start();
}

// "取消收藏": the selected favourite leaves the list, and its mark leaves the table.
void frmZnQm::removeFavourite() {
    const QString surname = favourites_->selectedText(0);
    const QString given = favourites_->selectedText(1);
    // With no selection, or an empty given-name cell, nothing happens.
    if (given.isEmpty()) {
        return;
    }
    RunGuarded([&] { SetFavourite(context(), surname, given, false); }, this);
    // The list is refreshed even when the write failed, so it keeps showing what is actually
    // stored.
    refreshFavourites();
    // The table marks only names of the surname currently shown; a favourite under another surname
    // has no row there.
    if (model_->surname() != surname) {
        return;
    }
    // Every row with this given name is unmarked, not just the first one.
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (model_->row(r).suggestion.given == given) {
            model_->setFavourite(r, false);
        }
    }
}

frmZnQm::~frmZnQm() = default;

void frmZnQm::optionChanged() {
    // A rerun needs both a surname and a list already shown. Before the first search, option
    // changes only take effect at the next explicit run.
    if (!optionsPanel_->surname().trimmed().isEmpty() && model_->rowCount() > 0) {
        rerunTimer_->start();
    }
}

void frmZnQm::suggest() {
    // Stops any pending debounced rerun, so a direct request is not followed by a duplicate run.
    rerunTimer_->stop();
    if (!data_) {
        // The tables are still being prepared: the run starts once they are.
        suggestWhenReady_ = true;
        // Started here so the bar appears if the tables take longer than 200 ms; showResult hides
        // it after the remembered run.
        busyTimer_->start();
        return;
    }
    // Checked here, on the thread that owns the tables; scored on a worker.
    std::shared_ptr<SuggestionRun> run;
    RunGuarded(
        [&] {
            run = std::make_shared<SuggestionRun>(*data_, context().tables(),
                                                  optionsPanel_->surname(),
                                                  optionsPanel_->options(kShownNames));
        },
        this);
    if (!run) {
        return;  // the failure was shown
    }
    // Options that fail the check start no worker. The reason goes to the status line and a
    // message box, and suggestionsShown is still emitted.
    if (!run->prepared().ok()) {
        statusLabel_->setText(run->prepared().message);
        ShowMessage(run->prepared().message, {}, this);
        emit suggestionsShown();
        return;
    }
    // Each run gets a new number. If run 4 starts before run 3 finishes, run 3's result is
    // discarded when it arrives.
    const int generation = ++generation_;
    busyTimer_->start();
    auto result = std::make_shared<SuggestResult>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The worker keeps the data alive even when the window goes first.
    std::shared_ptr<const SuggestionData> keptData = data_;
    QThread* worker = QThread::create([run, result, keptData] { *result = run->run(); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // result and clock are shared pointers because the handler runs after this function has
    // returned.
    connect(worker, &QThread::finished, this, [this, generation, result, clock] {
        if (generation != generation_) {
            return;  // a newer run is on its way
        }
        // Only the newest run resets the busy indicators, so they stay visible while a newer run
        // is pending.
        busyTimer_->stop();
        busyBar_->hide();
        showResult(*result, clock->elapsed());
    });
    worker->start();
}

void frmZnQm::showResult(const SuggestResult& result, qint64 milliseconds) {
    // Kept so that filterChanged can measure a typed name against this exact list without running
    // a new search.
    shown_ = result;
    RunGuarded(
        [&] {
            model_->fill(*data_, context().tables(), result,
                         FavouritesOf(context(), result.surname));
        },
        this);
    statusLabel_->setText(result.names.empty()
                              ? QStringLiteral("没有符合条件的名字，可以放宽条件再试。")
                              : QStringLiteral("从 %1 个名字中选出 %2 个，用时 %3 毫秒")
                                    .arg(result.scored)
                                    .arg(result.names.size())
                                    .arg(milliseconds));
    // Reapplies the current filter text, which also explains a typed name that is missing from the
    // new list.
    filterChanged();
    // selectRow moves the current row, which fires currentRowChanged. The explicit showDetail call
    // below also covers an empty table, where no row change fires.
    if (proxy_->rowCount() > 0) {
        table_->selectRow(0);
    }
    showDetail();
    emit suggestionsShown();
}

void frmZnQm::filterChanged() {
    proxy_->setFilterFixedString(filterEdit_->text().trimmed());
    // A typed name that is not listed: say why it is left out.
    const QString typed = filterEdit_->text().trimmed();
    // The explanation runs only when the filter hides every row, a list exists, the data is ready
    // and something was typed.
    if (proxy_->rowCount() == 0 && model_->rowCount() > 0 && data_ && !typed.isEmpty()) {
        RunGuarded(
            [&] {
                // The list shown is the one the name is measured against: no new search.
                const SuggestResult why =
                    ExplainName(*data_, context().tables(), model_->surname(), typed,
                                optionsPanel_->options(kShownNames), &shown_);
                // Only a successful explanation replaces the detail; otherwise the previous text
                // stays.
                if (why.ok() && !why.names.empty()) {
                    const Suggestion& s = why.names.front();
                    detailText_->setPlainText(
                        QStringLiteral("%1%2 %3分（未列出）\n")
                            .arg(why.surname, s.given)
                            .arg(s.score) +
                        ScoreBreakdown(s).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                        (s.refusal.isEmpty() ? QStringLiteral("分数不够靠前。")
                                             : QStringLiteral("不推荐：") + s.refusal));
                }
            },
            this);
    }
}

int frmZnQm::currentRow() const {
    const QModelIndex current = table_->currentIndex();
    // The view's index is mapped to the model row because sorting and filtering reorder the view.
    // Returns -1 when nothing is current.
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

void frmZnQm::showDetail() {
    const int r = currentRow();
    favouriteButton_->setEnabled(r >= 0);
    analyseButton_->setEnabled(r >= 0);
    cardButton_->setEnabled(r >= 0);
    speakButton_->setEnabled(r >= 0);
    // Export depends on the model, not the filter. A list filtered down to nothing still enables
    // it, and exportTable then writes only the header row.
    exportButton_->setEnabled(model_->rowCount() > 0);
    if (r < 0) {
        return;
    }
    const SuggestionModel::Row& row = model_->row(r);
    const Suggestion& s = row.suggestion;
    QStringList lines;
    lines.append(QStringLiteral("%1%2  %3  %4分")
                     .arg(model_->surname(), s.given, row.view.pinyin)
                     .arg(s.score));
    lines.append(QString());
    lines.append(ScoreBreakdown(s));
    lines.append(QString());
    lines.append(QStringLiteral("五格：天格 %1，人格 %2，地格 %3，外格 %4，总格 %5")
                     .arg(s.grids.tiange)
                     .arg(s.grids.renge)
                     .arg(s.grids.dige)
                     .arg(s.grids.waige)
                     .arg(s.grids.zongge));
    lines.append(QStringLiteral("五行 %1，笔画 %2").arg(row.view.elements, row.view.strokes));
    // The meaning, source and gloss lines appear only when the row has that text.
    if (!row.view.meaningText.isEmpty()) {
        lines.append(QStringLiteral("字义：") + row.view.meaningText);
    }
    if (!row.view.sourceText.isEmpty()) {
        lines.append(QStringLiteral("出自") + row.view.sourceText);
    }
    if (!row.view.glossText.isEmpty()) {
        lines.append(QStringLiteral("释义：") + row.view.glossText);
    }
    // The button toggles the mark, so its label follows the row's state. The accessible name is
    // the label without its & mnemonic.
    favouriteButton_->setText(row.favourite ? QStringLiteral("取消收藏(&S)")
                                            : QStringLiteral("收藏(&S)"));
    favouriteButton_->setAccessibleName(WithoutMnemonic(favouriteButton_->text()));
    detailText_->setPlainText(lines.join(QLatin1Char('\n')));
}

std::optional<Analysis> frmZnQm::analysisOf(const QString& surname, const QString& given) {
    // The birth box has computed the chart as it was typed, or says why it gives none.
    if (!optionsPanel_->birthBox()->message().isEmpty()) {
        ShowMessage(optionsPanel_->birthBox()->message(), {}, this);
        return std::nullopt;
    }
    // A surname of two characters is flagged to AnalyseName as a double surname; for example, 欧阳
    // passes true.
    Analysis analysis = AnalyseName(context().tables(), surname + given, surname.size() == 2,
                                    optionsPanel_->birthBox()->chart());
    if (!analysis.ok()) {
        ShowMessage(analysis.message, {}, this);
        return std::nullopt;
    }
    return analysis;
}

void frmZnQm::analyse(const QString& surname, const QString& given) {
    if (given.isEmpty()) {
        return;
    }
    RunGuarded(
        [&] {
            const std::optional<Analysis> found = analysisOf(surname, given);
            if (!found) {
                return;
            }
            const Analysis& analysis = *found;
            mainWindow().showGrids(analysis.state);
            // Also passes the number of kCrLf line breaks in the diagram.
            replaceOutput(analysis.text(), static_cast<int>(analysis.diagram.count(kCrLf)));
            // The document is behind this window: the analysis shows here as well.
            SetProgramText(analysisText_, analysis.text());
            tabs_->setCurrentWidget(analysisText_);
            statusLabel_->setText(QStringLiteral("“%1%2”的分析在“分析”页，也已写入主窗口的文档。")
                                      .arg(surname, given));
        },
        this);
}

void frmZnQm::speakCurrent() {
    const int r = currentRow();
    if (r >= 0) {
        SpeakPinyin(model_->row(r).view.numbered, this);
    }
}

void frmZnQm::compareFavourites() {
    QList<ComparedName> names;
    const QModelIndexList rows = favourites_->selectionModel()->selectedRows();
    for (const QModelIndex& index : rows) {
        names.append(
            {favourites_->item(index.row(), 0)->text(), favourites_->item(index.row(), 1)->text()});
    }
    // Exactly two to five favourites must be selected. One or six brings a message and nothing
    // else.
    if (names.size() < 2 || names.size() > 5) {
        ShowMessage(QStringLiteral("请在收藏夹里选两到五个名字再比较。"), {}, this);
        return;
    }
    if (!data_) {
        return;  // a moment after the window opened: the tables are not ready yet
    }
    RunGuarded(
        [&] {
            SuggestOptions o = optionsPanel_->options(kShownNames);
            // The comparison ignores the classics-only option, whatever the panel says.
            o.classicsOnly = false;
            // frmZnBj deletes itself when closed, so the pointer is not kept here.
            new frmZnBj(CompareNames(*data_, context().tables(), names, o), this);
        },
        this);
}

void frmZnQm::analyseCurrent() {
    const int r = currentRow();
    if (r >= 0) {
        analyse(model_->surname(), model_->row(r).suggestion.given);
    }
}

void frmZnQm::showCard() {
    const int r = currentRow();
    if (r < 0) {
        return;
    }
    // The suggestion and surname are read before the guarded call. analysisOf may show a message
    // box, and a failed analysis stops here.
    const Suggestion& s = model_->row(r).suggestion;
    const QString surname = model_->surname();
    RunGuarded(
        [&] {
            const std::optional<Analysis> analysis = analysisOf(surname, s.given);
            if (!analysis) {
                return;
            }
            NameCard card = NameCardFrom(context().tables(), *analysis);
            // AddSuggestion adds this row's suggestion to the card built from the analysis.
            AddSuggestion(card, s);
            ShowNameCard(mainWindow().widget(), card, &mainWindow());
        },
        this);
}

void frmZnQm::toggleFavourite() {
    const int r = currentRow();
    if (r < 0) {
        return;
    }
    const SuggestionModel::Row& row = model_->row(r);
    const bool marked = !row.favourite;
    const Suggestion& s = row.suggestion;
    bool done = false;
    RunGuarded(
        [&] {
            SetFavourite(
                context(), model_->surname(), s.given, marked, s.score,
                s.source ? s.source->title + QStringLiteral("：") + s.source->line : QString());
            done = true;
        },
        this);
    // The mark, list and detail change only after the write succeeds. A failed write therefore
    // leaves the screen matching what is stored.
    if (done) {
        model_->setFavourite(r, marked);
        refreshFavourites();
        showDetail();
    }
}

void frmZnQm::refreshFavourites() {
    // The columns are reset on every refresh, before the rows are added.
    favourites_->setColumns({{QStringLiteral("姓")},
                             {QStringLiteral("名")},
                             {QStringLiteral("分数"), Qt::AlignRight},
                             {QStringLiteral("出处")},
                             {QStringLiteral("收藏时间")}});
    QList<FavouriteName> favourites;
    try {
        favourites = ReadFavourites(context());
    } catch (const DbError& e) {
        ReportUnreadableRecords(context(), e, this);
        favourites = ReadFavouritesTolerant(context());
    }
    QList<QStringList> rows;
    for (const FavouriteName& f : favourites) {
        rows.append({f.surname, f.given, QString::number(f.score), f.source, f.time});
    }
    favourites_->addRows(rows);
    favourites_->setColumnWidth(3, 260);
    favourites_->setColumnWidth(4, 150);
}

void frmZnQm::exportTable() {
    // An empty model has nothing to export, so no dialog opens.
    if (model_->rowCount() == 0) {
        return;
    }
    QString name = model_->surname() + QStringLiteral("-推荐名字.csv");
    const QString file =
        GetSaveFileName(this, name, QStringLiteral("导出名字表"), QStringLiteral("CSV 表格|*.csv"));
    if (file.isEmpty()) {
        return;
    }
    QList<QStringList> rows{SuggestionModel::exportHeaders()};
    // Rows are written in the shown order, filter included, with each view row mapped back to its
    // model row.
    for (int p = 0; p < proxy_->rowCount(); ++p) {
        rows.append(model_->exportRow(proxy_->mapToSource(proxy_->index(p, 0)).row()));
    }
    QSaveFile out(file);
    // As with the comparison table, the file is replaced only on a successful commit, and any
    // error is reported.
    if (!out.open(QIODevice::WriteOnly) || out.write(CsvWithBom(rows)) < 0 || !out.commit()) {
        ShowMessage(QStringLiteral("无法写入“%1”：%2").arg(file, out.errorString()), {}, this);
    }
}

}  // namespace veyra
