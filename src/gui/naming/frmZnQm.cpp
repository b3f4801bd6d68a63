#include "gui/naming/frmZnQm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "core/birth/bazi.h"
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
#include "gui/kit/guard.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordlist.h"
#include "gui/kit/sortablelist.h"
#include "gui/kit/speech.h"
#include "gui/naming/frmZnBj.h"
#include "gui/naming/suggestionmodel.h"

namespace veyra {

namespace {

constexpr int kShownNames = 300;
const QString kElementNames = QStringLiteral("金木水火土");

QComboBox* NamedCombo(const QString& name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// Row numbers of the table as shown (1, 2, 3 … after filtering and sorting too).
class RowNumbers final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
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
        if (f.surname == surname) {
            out.insert(f.given);
        }
    }
    return out;
}

}  // namespace

frmZnQm::frmZnQm(MainWindowPort& main)
    : MainLockedWindow(main),
      surnameEdit_(NamedLineEdit(QStringLiteral("txtZnXing"), QStringLiteral("姓"))),
      oneCharacter_(new QRadioButton(QStringLiteral("单字名"))),
      twoCharacters_(new QRadioButton(QStringLiteral("双字名"))),
      genderBox_(NamedCombo(QStringLiteral("cboZnXb"),
                            {QStringLiteral("不限"), QStringLiteral("男"), QStringLiteral("女")})),
      styleBox_(
          NamedCombo(QStringLiteral("cboZnFg"),
                     {QStringLiteral("不限"), QStringLiteral("古雅"), QStringLiteral("现代")})),
      fixedEdit_(NamedLineEdit(QStringLiteral("txtZnZb"), QStringLiteral("字辈"))),
      fixedPlaceBox_(NamedCombo(QStringLiteral("cboZnZbWz"),
                                {QStringLiteral("在第一字"), QStringLiteral("在第二字")})),
      avoidEdit_(NamedLineEdit(QStringLiteral("txtZnBi"), QStringLiteral("避开的字或读音"))),
      commonCheck_(NamedCheckBox(QStringLiteral("chkZnCy"), QStringLiteral("只用常用字"), true)),
      classicsCheck_(NamedCheckBox(QStringLiteral("chkZnGj"), QStringLiteral("只取诗经、楚辞"))),
      minimumBox_(new QSpinBox),
      birthBox_(new BirthInputBox),
      fromBirthButton_(NamedButton(QStringLiteral("cmdZnBz"), QStringLiteral("按八字补五行"))),
      suggestButton_(NamedButton(QStringLiteral("cmdZnQm"), QStringLiteral("起名"))),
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

    surnameEdit_->setMaxLength(2);
    RefuseNonChineseInput(surnameEdit_);
    fixedEdit_->setMaxLength(1);
    fixedEdit_->setMaximumWidth(48);
    oneCharacter_->setObjectName(QStringLiteral("optZnDan"));
    twoCharacters_->setObjectName(QStringLiteral("optZnShuang"));
    oneCharacter_->setAccessibleName(oneCharacter_->text());
    twoCharacters_->setAccessibleName(twoCharacters_->text());
    twoCharacters_->setChecked(true);
    avoidEdit_->setPlaceholderText(QStringLiteral("如：建国 jian"));
    avoidEdit_->setToolTip(
        QStringLiteral("长辈名字里的字，或不要的读音（拼音不带声调），用空格隔开"));
    minimumBox_->setObjectName(QStringLiteral("spnZnFen"));
    minimumBox_->setRange(0, 100);
    minimumBox_->setSuffix(QStringLiteral(" 分"));
    filterEdit_->setPlaceholderText(QStringLiteral("按名字、拼音、字义或出处筛选"));
    filterEdit_->setClearButtonEnabled(true);

    // Options.
    auto* optionsBox = new QGroupBox(QStringLiteral("条件"));
    optionsBox->setObjectName(QStringLiteral("fraZnTj"));
    auto* grid = new QGridLayout(optionsBox);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnXing"), QStringLiteral("姓"), surnameEdit_), 0,
                    0);
    grid->addWidget(surnameEdit_, 0, 1);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(oneCharacter_);
    lengthRow->addWidget(twoCharacters_);
    grid->addLayout(lengthRow, 0, 2, 1, 2);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnXb"), QStringLiteral("性别"), genderBox_), 1,
                    0);
    grid->addWidget(genderBox_, 1, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnFg"), QStringLiteral("风格"), styleBox_), 1, 2);
    grid->addWidget(styleBox_, 1, 3);
    styleBox_->setToolTip(QStringLiteral("古雅、现代：不用读来显旧的字，并偏向这种风格"));
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnZb"), QStringLiteral("字辈"), fixedEdit_), 5,
                    0);
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(fixedEdit_);
    fixedRow->addWidget(fixedPlaceBox_);
    fixedRow->addStretch();
    fixedPlaceBox_->setAccessibleName(QStringLiteral("字辈位置"));
    grid->addLayout(fixedRow, 5, 1, 1, 3);
    auto* elementRow = new QHBoxLayout;
    for (int e = 0; e < 5; ++e) {
        elementChecks_[e] =
            NamedCheckBox(QStringLiteral("chkZnWx%1").arg(e), kElementNames.mid(e, 1));
        elementRow->addWidget(elementChecks_[e]);
    }
    elementRow->addWidget(fromBirthButton_);
    elementRow->addStretch();
    auto* elementLabel = new QLabel(QStringLiteral("五行"));
    elementLabel->setObjectName(QStringLiteral("lblZnWx"));
    grid->addWidget(elementLabel, 2, 0);
    grid->addLayout(elementRow, 2, 1, 1, 3);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnBi"), QStringLiteral("避开"), avoidEdit_), 3,
                    0);
    grid->addWidget(avoidEdit_, 3, 1, 1, 3);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(commonCheck_);
    checkRow->addWidget(classicsCheck_);
    checkRow->addStretch();
    grid->addLayout(checkRow, 4, 0, 1, 3);
    auto* minimumRow = new QHBoxLayout;
    minimumRow->addWidget(
        BuddyLabel(QStringLiteral("lblZnFen"), QStringLiteral("最低分"), minimumBox_));
    minimumRow->addWidget(minimumBox_);
    grid->addLayout(minimumRow, 4, 3);
    grid->addWidget(suggestButton_, 6, 0, 1, 4);
    suggestButton_->setDefault(true);

    // The options and the birth scroll on a short screen; the detail below them takes the rest.
    auto* optionsPane = new QWidget;
    auto* optionsColumn = new QVBoxLayout(optionsPane);
    optionsColumn->setContentsMargins(0, 0, 0, 0);
    optionsColumn->addWidget(optionsBox);
    optionsColumn->addWidget(birthBox_);
    auto* optionsScroll = new QScrollArea;
    optionsScroll->setObjectName(QStringLiteral("scrZnTj"));
    optionsScroll->setWidget(optionsPane);
    optionsScroll->setWidgetResizable(true);
    optionsScroll->setFrameShape(QFrame::NoFrame);
    optionsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the options need: only their height scrolls.
    optionsScroll->setMinimumWidth(optionsPane->minimumSizeHint().width() +
                                   optionsScroll->verticalScrollBar()->sizeHint().width());
    detailText_->setObjectName(QStringLiteral("txtZnXx"));
    detailText_->setAccessibleName(QStringLiteral("评分明细"));
    detailText_->setReadOnly(true);
    detailText_->setTabChangesFocus(true);
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(optionsScroll);
    left->addWidget(detailText_);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);

    // The names.
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(SuggestionModel::kSortRole);
    proxy_->setFilterRole(SuggestionModel::kFilterRole);
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table_->setObjectName(QStringLiteral("lvZnMing"));
    table_->setAccessibleName(QStringLiteral("推荐的名字"));
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(SuggestionModel::kScore, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons; Enter analyses the chosen name.
    table_->setTabKeyNavigation(false);
    auto* enter =
        new QShortcut(QKeySequence(Qt::Key_Return), table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &frmZnQm::analyseCurrent);
    auto* enterPad =
        new QShortcut(QKeySequence(Qt::Key_Enter), table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enterPad, &QShortcut::activated, this, &frmZnQm::analyseCurrent);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[SuggestionModel::kColumns] = {80, 44, 44, 44, 44, 120, 44, 52, 240, 240, 40};
    for (int c = 0; c < SuggestionModel::kColumns; ++c) {
        table_->setColumnWidth(c, widths[c]);
    }

    busyBar_->setObjectName(QStringLiteral("prgZn"));
    busyBar_->setAccessibleName(QStringLiteral("正在计算"));
    busyBar_->setRange(0, 0);
    busyBar_->setMaximumHeight(14);
    busyBar_->setTextVisible(false);
    busyBar_->hide();
    statusLabel_->setObjectName(QStringLiteral("lblZnZt"));

    auto* namesPage = new QWidget;
    auto* names = new QVBoxLayout(namesPage);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(
        BuddyLabel(QStringLiteral("lblZnSx"), QStringLiteral("筛选"), filterEdit_));
    filterRow->addWidget(filterEdit_, 1);
    names->addLayout(filterRow);
    names->addWidget(table_, 1);
    // The status goes on a line of its own, so that the buttons always fit.
    statusLabel_->setWordWrap(true);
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

    auto* favouritesPage = new QWidget;
    auto* favouriteColumn = new QVBoxLayout(favouritesPage);
    favourites_->setObjectName(QStringLiteral("lvZnSc"));
    favourites_->setAccessibleName(QStringLiteral("收藏的名字"));
    favouriteColumn->addWidget(favourites_, 1);
    auto* favouriteButtons = new QHBoxLayout;
    auto* compareHint = new QLabel(QStringLiteral("按住 Ctrl 选两到五个名字，再按“比较”"));
    compareHint->setObjectName(QStringLiteral("lblZnBj"));
    favouriteButtons->addWidget(compareHint);
    favouriteButtons->addStretch();
    favouriteButtons->addWidget(compareButton_);
    favouriteButtons->addWidget(removeFavouriteButton_);
    favourites_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    favourites_->setTabKeyNavigation(false);
    favouriteColumn->addLayout(favouriteButtons);

    tabs_->setObjectName(QStringLiteral("tabZn"));
    tabs_->addTab(namesPage, QStringLiteral("推荐"));
    tabs_->addTab(favouritesPage, QStringLiteral("收藏夹"));
    analysisText_->setObjectName(QStringLiteral("txtZnFx"));
    analysisText_->setAccessibleName(QStringLiteral("名字分析"));
    analysisText_->setReadOnly(true);
    analysisText_->setLineWrapMode(QTextEdit::NoWrap);
    analysisText_->setFont(QFont(QStringLiteral("宋体"), 11));
    analysisText_->setTabChangesFocus(true);
    tabs_->addTab(analysisText_, QStringLiteral("分析"));

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(tabs_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 650});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    busyTimer_->setSingleShot(true);
    busyTimer_->setInterval(200);
    connect(busyTimer_, &QTimer::timeout, busyBar_, &QWidget::show);
    rerunTimer_->setSingleShot(true);
    rerunTimer_->setInterval(150);
    connect(rerunTimer_, &QTimer::timeout, this, &frmZnQm::suggest);

    connect(suggestButton_, &QPushButton::clicked, this, &frmZnQm::suggest);
    connect(surnameEdit_, &QLineEdit::returnPressed, this, &frmZnQm::suggest);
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
    connect(fromBirthButton_, &QPushButton::clicked, this, &frmZnQm::takeElementsFromBirth);
    connect(birthBox_, &BirthInputBox::changed, this,
            [this] { fromBirthButton_->setEnabled(birthBox_->chart().has_value()); });
    fromBirthButton_->setEnabled(false);
    connect(favourites_, &QTableWidget::itemDoubleClicked, this,
            [this] { analyse(favourites_->selectedText(0), favourites_->selectedText(1)); });
    connect(removeFavouriteButton_, &QPushButton::clicked, this, [this] {
        const QString surname = favourites_->selectedText(0);
        const QString given = favourites_->selectedText(1);
        if (given.isEmpty()) {
            return;
        }
        RunGuarded([&] { SetFavourite(context(), surname, given, false); }, this);
        refreshFavourites();
        if (model_->surname() != surname) {
            return;
        }
        for (int r = 0; r < model_->rowCount(); ++r) {
            if (model_->row(r).suggestion.given == given) {
                model_->setFavourite(r, false);
            }
        }
    });

    // Every option reruns the search once a surname is in.
    for (QRadioButton* b : {oneCharacter_, twoCharacters_}) {
        connect(b, &QRadioButton::toggled, this, &frmZnQm::optionChanged);
    }
    for (QComboBox* b : {genderBox_, styleBox_, fixedPlaceBox_}) {
        connect(b, &QComboBox::currentIndexChanged, this, &frmZnQm::optionChanged);
    }
    for (QCheckBox* b : elementChecks_) {
        connect(b, &QCheckBox::toggled, this, &frmZnQm::optionChanged);
    }
    for (QCheckBox* b : {commonCheck_, classicsCheck_}) {
        connect(b, &QCheckBox::toggled, this, &frmZnQm::optionChanged);
    }
    connect(minimumBox_, &QSpinBox::valueChanged, this, &frmZnQm::optionChanged);
    connect(fixedEdit_, &QLineEdit::textChanged, this, &frmZnQm::optionChanged);
    connect(avoidEdit_, &QLineEdit::textChanged, this, &frmZnQm::optionChanged);

    RunGuarded(
        [&] {
            data_ =
                std::make_shared<const SuggestionData>(SuggestionData::Load(context().tables()));
        },
        this);
    if (!data_) {
        // The message was shown; without the reference tables there is nothing to offer.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    refreshFavourites();
    showDetail();
    surnameEdit_->setFocus();
}

frmZnQm::~frmZnQm() = default;

SuggestOptions frmZnQm::options() const {
    SuggestOptions o;
    o.length = oneCharacter_->isChecked() ? 1 : 2;
    o.gender = static_cast<SuggestGender>(genderBox_->currentIndex());
    o.style = static_cast<SuggestStyle>(styleBox_->currentIndex());
    const QString fixed = fixedEdit_->text().trimmed();
    if (fixedPlaceBox_->currentIndex() == 0 || o.length == 1) {
        o.first = fixed;
    } else {
        o.second = fixed;
    }
    for (int e = 0; e < 5; ++e) {
        if (elementChecks_[e]->isChecked()) {
            o.elements.append(kElementNames.mid(e, 1));
        }
    }
    o.avoid = avoidEdit_->text();
    o.commonOnly = commonCheck_->isChecked();
    o.classicsOnly = classicsCheck_->isChecked();
    o.minimumScore = minimumBox_->value();
    o.top = kShownNames;
    return o;
}

void frmZnQm::optionChanged() {
    if (!surnameEdit_->text().trimmed().isEmpty() && model_->rowCount() > 0) {
        rerunTimer_->start();
    }
}

void frmZnQm::suggest() {
    rerunTimer_->stop();
    if (!data_) {
        return;
    }
    // Checked here, on the thread that owns the tables; scored on a worker.
    std::shared_ptr<SuggestionRun> run;
    RunGuarded(
        [&] {
            run = std::make_shared<SuggestionRun>(*data_, context().tables(), surnameEdit_->text(),
                                                  options());
        },
        this);
    if (!run) {
        return;  // the failure was shown
    }
    if (!run->prepared().ok()) {
        statusLabel_->setText(run->prepared().message);
        ShowMessage(run->prepared().message, {}, this);
        emit suggestionsShown();
        return;
    }
    const int generation = ++generation_;
    busyTimer_->start();
    auto result = std::make_shared<SuggestResult>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The worker keeps the data alive even when the window goes first.
    std::shared_ptr<const SuggestionData> keptData = data_;
    QThread* worker = QThread::create([run, result, keptData] { *result = run->run(); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, generation, result, clock] {
        if (generation != generation_) {
            return;  // a newer run is on its way
        }
        busyTimer_->stop();
        busyBar_->hide();
        showResult(*result, clock->elapsed());
    });
    worker->start();
}

void frmZnQm::showResult(const SuggestResult& result, qint64 milliseconds) {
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
    filterChanged();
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
    if (proxy_->rowCount() == 0 && model_->rowCount() > 0 && data_ && !typed.isEmpty()) {
        RunGuarded(
            [&] {
                // The list shown is the one the name is measured against: no new search.
                const SuggestResult why = ExplainName(*data_, context().tables(), model_->surname(),
                                                      typed, options(), &shown_);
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
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

void frmZnQm::showDetail() {
    const int r = currentRow();
    favouriteButton_->setEnabled(r >= 0);
    analyseButton_->setEnabled(r >= 0);
    cardButton_->setEnabled(r >= 0);
    speakButton_->setEnabled(r >= 0);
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
    if (!row.view.meaningText.isEmpty()) {
        lines.append(QStringLiteral("字义：") + row.view.meaningText);
    }
    if (!row.view.sourceText.isEmpty()) {
        lines.append(QStringLiteral("出自") + row.view.sourceText);
    }
    if (!row.view.glossText.isEmpty()) {
        lines.append(QStringLiteral("释义：") + row.view.glossText);
    }
    favouriteButton_->setText(row.favourite ? QStringLiteral("取消收藏(&S)")
                                            : QStringLiteral("收藏(&S)"));
    favouriteButton_->setAccessibleName(WithoutMnemonic(favouriteButton_->text()));
    detailText_->setPlainText(lines.join(QLatin1Char('\n')));
}

std::optional<Analysis> frmZnQm::analysisOf(const QString& surname, const QString& given) {
    // The birth box has computed the chart as it was typed, or says why it gives none.
    if (!birthBox_->message().isEmpty()) {
        ShowMessage(birthBox_->message(), {}, this);
        return std::nullopt;
    }
    Analysis analysis =
        AnalyseName(context().tables(), surname + given, surname.size() == 2, birthBox_->chart());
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
    if (names.size() < 2 || names.size() > 5) {
        ShowMessage(QStringLiteral("请在收藏夹里选两到五个名字再比较。"), {}, this);
        return;
    }
    RunGuarded(
        [&] {
            SuggestOptions o = options();
            o.classicsOnly = false;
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
    const Suggestion& s = model_->row(r).suggestion;
    const QString surname = model_->surname();
    RunGuarded(
        [&] {
            const std::optional<Analysis> analysis = analysisOf(surname, s.given);
            if (!analysis) {
                return;
            }
            NameCard card = NameCardFrom(context().tables(), *analysis);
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
    if (done) {
        model_->setFavourite(r, marked);
        refreshFavourites();
        showDetail();
    }
}

void frmZnQm::refreshFavourites() {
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
    for (int p = 0; p < proxy_->rowCount(); ++p) {
        rows.append(model_->exportRow(proxy_->mapToSource(proxy_->index(p, 0)).row()));
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(CsvWithBom(rows)) < 0 || !out.commit()) {
        ShowMessage(QStringLiteral("无法写入“%1”：%2").arg(file, out.errorString()), {}, this);
    }
}

void frmZnQm::takeElementsFromBirth() {
    const auto& chart = birthBox_->chart();
    if (!chart) {
        return;
    }
    QStringList wanted;
    for (const Element e : WantedElements(*chart)) {
        wanted.append(ElementName(e));
    }
    // One rerun for the whole change, not one per box.
    for (int e = 0; e < 5; ++e) {
        const QSignalBlocker quiet(elementChecks_[e]);
        elementChecks_[e]->setChecked(wanted.contains(kElementNames.mid(e, 1)));
    }
    optionChanged();
}

}  // namespace veyra
