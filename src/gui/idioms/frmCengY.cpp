#include "gui/idioms/frmCengY.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/idioms/idioms.h"
#include "gui/idioms/idiommodel.h"
#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/messages.h"

namespace veyra {

namespace {

constexpr int kTwipsPerPixel = 15;

QToolButton* navigationButton(const QString& name, Qt::ArrowType arrow, const QString& caption) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

frmCengY::frmCengY(MainWindowPort& main)
    : MainLockedWindow(main),
      model_(new IdiomModel(context(), this, this)),
      grid_(new QTableView),
      navigation_(new QFrame),
      positionLabel_(new QLabel),
      detailText_(new QTextEdit),
      codeEdit_(NamedLineEdit(QStringLiteral("txtcha"), QStringLiteral("拼音代码"))),
      showAllButton_(NamedButton(QStringLiteral("cmdQb"), QStringLiteral("全部"))) {
    setObjectName(QStringLiteral("frmCengY"));
    setWindowTitle(QStringLiteral("成语查询"));
    setUpGrid();
    buildNavigationBar();
    setUpDetailText();
    layOut(buildSearchFrame());
    connectSignals();
    if (QFile::exists(TextlibPath())) {
        loadAll();
    }
}

void frmCengY::setUpGrid() {
    grid_->setObjectName(QStringLiteral("DBGridcy"));
    grid_->setAccessibleName(QStringLiteral("成语"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->verticalHeader()->setMinimumWidth(16);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->installEventFilter(this);
}

// The data control's navigation bar: first, previous, position, next, last. Moving past the
// last idiom reaches the new-idiom row.
void frmCengY::buildNavigationBar() {
    navigation_->setObjectName(QStringLiteral("DataCy"));
    navigation_->setAccessibleName(QStringLiteral("记录导航"));
    navigation_->setFrameShape(QFrame::StyledPanel);
    firstButton_ =
        navigationButton(QStringLiteral("firstButton"), Qt::LeftArrow, QStringLiteral("第一条"));
    previousButton_ =
        navigationButton(QStringLiteral("previousButton"), Qt::LeftArrow, QStringLiteral("上一条"));
    nextButton_ =
        navigationButton(QStringLiteral("nextButton"), Qt::RightArrow, QStringLiteral("下一条"));
    lastButton_ =
        navigationButton(QStringLiteral("lastButton"), Qt::RightArrow, QStringLiteral("最后一条"));
    firstButton_->setText(QStringLiteral("|<"));
    firstButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lastButton_->setText(QStringLiteral(">|"));
    lastButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    positionLabel_->setObjectName(QStringLiteral("positionLabel"));
    positionLabel_->setAlignment(Qt::AlignCenter);
    auto* bar = new QHBoxLayout(navigation_);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->addWidget(firstButton_);
    bar->addWidget(previousButton_);
    bar->addWidget(positionLabel_, 1);
    bar->addWidget(nextButton_);
    bar->addWidget(lastButton_);
}

void frmCengY::setUpDetailText() {
    detailText_->setObjectName(QStringLiteral("txtxiang"));
    detailText_->setAccessibleName(QStringLiteral("成语详情"));
    detailText_->setReadOnly(true);
    detailText_->setAcceptRichText(false);
    SetProgramText(detailText_, kIdiomSearchHelp);
}

QFrame* frmCengY::buildSearchFrame() {
    codeEdit_->setPlaceholderText(QStringLiteral("拼音代码"));
    searchButton_ = NamedButton(QStringLiteral("cmdCha"), QStringLiteral("查找"));
    showAllButton_->hide();

    auto* searchFrame = new QFrame;
    searchFrame->setObjectName(QStringLiteral("Frame1"));
    searchFrame->setFrameShape(QFrame::StyledPanel);
    auto* searchLayout = new QVBoxLayout(searchFrame);
    searchLayout->addWidget(codeEdit_);
    searchLayout->addWidget(searchButton_);
    searchLayout->addWidget(showAllButton_);
    searchLayout->addStretch();
    return searchFrame;
}

// The grid over the navigation bar; below them the detail beside the search frame.
void frmCengY::layOut(QFrame* searchFrame) {
    auto* lower = new QWidget;
    lower->setObjectName(QStringLiteral("Picture1"));
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(detailText_, 1);
    lowerLayout->addWidget(searchFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 3);
    layout->addWidget(navigation_);
    layout->addWidget(lower, 1);
    resize(880, 600);
}

void frmCengY::connectSignals() {
    connect(searchButton_, &QPushButton::clicked, this, &frmCengY::search);
    connect(codeEdit_, &QLineEdit::returnPressed, this, &frmCengY::search);
    connect(showAllButton_, &QPushButton::clicked, this, &frmCengY::showAll);
    connect(grid_, &QTableView::clicked, this, &frmCengY::showDetail);
    connect(firstButton_, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(previousButton_, &QToolButton::clicked, this,
            [this] { moveTo(std::max(grid_->currentIndex().row() - 1, 0)); });
    connect(nextButton_, &QToolButton::clicked, this,
            [this] { moveTo(grid_->currentIndex().row() + 1); });
    connect(lastButton_, &QToolButton::clicked, this,
            [this] { moveTo(std::max(model_->newRow() - 1, 0)); });
    connect(model_, &QAbstractItemModel::modelReset, this, &frmCengY::updatePosition);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &frmCengY::updatePosition);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &frmCengY::updatePosition);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmCengY::updatePosition);
}

void frmCengY::setVisible(bool visible) {
    // Without the reference database there is nothing to show: the window closes itself.
    if (visible && !QFile::exists(TextlibPath())) {
        close();
        return;
    }
    MainLockedWindow::setVisible(visible);
}

void frmCengY::loadAll() {
    RunGuarded(
        [&] {
            model_->setIdioms(AllIdioms(context().reference()));
            applyColumnWidths();
        },
        this);
}

void frmCengY::search() {
    const QString code = codeEdit_->text();
    if (code.isEmpty()) {
        ShowMessage(kEmptyIdiomCodeMessage, {}, this);
        return;
    }
    showAllButton_->show();
    RunGuarded(
        [&] {
            model_->setIdioms(IdiomsByCode(context().reference(), code));
            applyColumnWidths();
        },
        this);
    navigation_->hide();
}

void frmCengY::showAll() {
    showAllButton_->hide();
    if (!QFile::exists(TextlibPath())) {
        close();
        return;
    }
    loadAll();
    navigation_->show();
}

void frmCengY::showDetail() {
    const QString cell = grid_->currentIndex().data().toString();
    try {
        if (const auto detail = IdiomDetailFor(context().reference(), cell)) {
            SetProgramText(detailText_, *detail);
        }
    } catch (const std::exception&) {
        // A cell that names no idiom, or a failing read, leaves the detail as it was.
    }
}

void frmCengY::applyColumnWidths() {
    for (int column = 0; column < IdiomModel::ColumnCount; ++column) {
        grid_->setColumnWidth(column, IdiomModel::widthTwips(column) / kTwipsPerPixel);
    }
}

void frmCengY::moveTo(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const int column = std::max(grid_->currentIndex().column(), 0);
    grid_->setCurrentIndex(model_->index(row, column));
    grid_->scrollTo(grid_->currentIndex());
}

void frmCengY::updatePosition() {
    const int row = grid_->currentIndex().row();
    const int count = model_->newRow();
    if (row < 0) {
        positionLabel_->setText(QStringLiteral("共 %1 条").arg(count));
    } else if (row >= count) {
        positionLabel_->setText(QStringLiteral("新成语（共 %1 条）").arg(count));
    } else {
        positionLabel_->setText(QStringLiteral("第 %1 条，共 %2 条").arg(row + 1).arg(count));
    }
}

void frmCengY::deleteSelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) {
        if (index.row() < model_->newRow()) {
            rows.append(index.row());
        }
    }
    // From the bottom up, so that the rows still to delete keep their positions.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        if (!model_->removeRow(row)) {
            break;
        }
    }
}

void frmCengY::changeEvent(QEvent* event) {
    MainLockedWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        applyColumnWidths();
    }
}

bool frmCengY::eventFilter(QObject* watched, QEvent* event) {
    // Delete removes the idioms whose whole rows are selected (through the row selectors).
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        !grid_->selectionModel()->selectedRows().isEmpty()) {
        deleteSelectedRows();
        return true;
    }
    return MainLockedWindow::eventFilter(watched, event);
}

}  // namespace veyra
