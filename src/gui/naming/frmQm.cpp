#include "gui/naming/frmQm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/data/referencetables.h"
#include "core/naming/chardetail.h"
#include "core/naming/session.h"
#include "core/numerology/gridpanel.h"
#include "core/numerology/report.h"
#include "core/records/records.h"
#include "gui/kit/FrmXSzy.h"
#include "gui/kit/controls.h"
#include "gui/kit/fonts.h"
#include "gui/kit/gridpanelview.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"
#include "gui/kit/print.h"
#include "gui/kit/sortablelist.h"
#include "gui/kit/sound.h"
#include "gui/naming/positioningwindows.h"

namespace veyra {

namespace {

constexpr int kSliderMin = 8;
constexpr int kSliderMax = 30;
constexpr int kSliderStart = 10;  // 11 points
const QString kNoComboMessage = QStringLiteral("没有最佳组合，起一双字名试一下！");

QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

frmQm::frmQm(MainWindowPort& main, std::unique_ptr<NamingSession> session)
    : MainLockedWindow(main),
      session_(std::move(session)),
      combos_(new SortableList),
      grids_(new GridPanel),
      text_(new QTextEdit),
      printCopy_(new QTextEdit(this)),
      sizeSlider_(new QSlider(Qt::Horizontal)),
      progress_(new QProgressBar),
      meaningCheck_(new QCheckBox(QStringLiteral("显示字义"))),
      classicCheck_(new QCheckBox(QStringLiteral("电脑查名"))),
      showAllCheck_(NamedCheckBox(QStringLiteral("chkShowAll"), QStringLiteral("显示全部"))),
      positionMenu_(new QMenu(QStringLiteral("文件"), this)) {
    setObjectName(QStringLiteral("frmQm"));
    setWindowTitle(QStringLiteral("该姓氏的所有最佳组合"));
    setUpViews();
    setUpTextControls();
    createPositionMenu();
    createOptions();
    layOut();
    connectList();
    installEventFilters();
    connectOptions();
    connectPositionMenu();
    load();
}

// The list of combinations, the grid panel, the text and its hidden copy for printing.
void frmQm::setUpViews() {
    combos_->setObjectName(QStringLiteral("lvfiles"));
    combos_->setAccessibleName(QStringLiteral("最佳组合"));
    grids_->setObjectName(QStringLiteral("Frame1"));
    text_->setObjectName(QStringLiteral("txtjs"));
    text_->setAccessibleName(QStringLiteral("解说"));
    printCopy_->setObjectName(QStringLiteral("txtQmTEMP"));
    printCopy_->hide();
}

// The text size slider and the progress bar that stands in its place.
void frmQm::setUpTextControls() {
    sizeSlider_->setObjectName(QStringLiteral("Slider1"));
    sizeSlider_->setAccessibleName(QStringLiteral("字号"));
    sizeSlider_->setRange(kSliderMin, kSliderMax);
    sizeSlider_->setValue(kSliderStart);
    progress_->setObjectName(QStringLiteral("Prb"));
    progress_->setAccessibleName(QStringLiteral("电脑查名进度"));
    progress_->setRange(0, 100);
    progress_->hide();
}

// The list's pop-up menu of positioning constraints ("mymenu").
void frmQm::createPositionMenu() {
    positionMenu_->setObjectName(QStringLiteral("mymenu"));
    pinyinItem_ = menuItem(positionMenu_, "MNUPYDW", QStringLiteral("用名的拼音定位"));
    cancelPinyinItem_ = menuItem(positionMenu_, "MNUQXPY", QStringLiteral("取消名的拼音定位"));
    firstItem_ = menuItem(positionMenu_, "MNUONE", QStringLiteral("定位名字的第一字"));
    cancelFirstItem_ = menuItem(positionMenu_, "MNUQXONE", QStringLiteral("取消定位名字的第一字"));
    secondItem_ = menuItem(positionMenu_, "MNUTWO", QStringLiteral("定位名字的第二字"));
    cancelSecondItem_ = menuItem(positionMenu_, "MNUQXTWO", QStringLiteral("取消定位名字的第二字"));
}

// The check boxes and the buttons under the grid panel.
void frmQm::createOptions() {
    meaningCheck_->setObjectName(QStringLiteral("CheckZy"));
    classicCheck_->setObjectName(QStringLiteral("chKDNQM"));
    printButton_ = NamedButton(QStringLiteral("cmdLz"), QStringLiteral("打印"));
    lookUpButton_ = NamedButton(QStringLiteral("cboChz"), QStringLiteral("查字"));
    showAllCheck_->setToolTip(
        QStringLiteral("“查字”默认只列适合起名的字，宜用的字在前；勾选后也列出不宜用在名字里的字"));
}

// On the left the list, the grid panel and the options; on the right the text with its
// slider and progress bar.
void frmQm::layOut() {
    auto* options = new QGridLayout;
    options->addWidget(meaningCheck_, 0, 0);
    options->addWidget(classicCheck_, 0, 1);
    options->addWidget(showAllCheck_, 0, 2);
    options->addWidget(printButton_, 1, 0);
    options->addWidget(lookUpButton_, 1, 1, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(combos_, 1);
    left->addWidget(grids_);
    left->addLayout(options);
    auto* right = new QVBoxLayout;
    right->addWidget(text_, 1);
    right->addWidget(sizeSlider_);
    right->addWidget(progress_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    resize(820, 580);
}

// A click picks its row; so does moving to a row with the keyboard (the row then is
// selected), and Enter or a double click lists the row's candidates.
void frmQm::connectList() {
    connect(combos_, &QTableWidget::cellClicked, this, [this](int row) {
        if (!picked_ || candidatesShown_ || comboAt(row) != *picked_) {
            pickRow(row);
        }
    });
    connect(combos_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && combos_->selectionModel()->isRowSelected(row, {}) &&
            (!picked_ || candidatesShown_ || comboAt(row) != *picked_)) {
            pickRow(row);
        }
    });
    connect(combos_, &QAbstractItemView::activated, this, &frmQm::showCandidates);
}

void frmQm::installEventFilters() {
    combos_->installEventFilter(this);
    combos_->viewport()->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
}

void frmQm::connectOptions() {
    connect(lookUpButton_, &QPushButton::clicked, this, &frmQm::showCandidates);
    connect(showAllCheck_, &QCheckBox::toggled, this, [this] {
        if (candidatesShown_) {
            showCandidates();
        }
    });
    connect(printButton_, &QPushButton::clicked, this, &frmQm::print);
    connect(sizeSlider_, &QSlider::valueChanged, this, &frmQm::setTextSize);
    connect(meaningCheck_, &QCheckBox::toggled, this, &frmQm::setMeaningWindow);
    connect(classicCheck_, &QCheckBox::clicked, this, [this] {
        sizeSlider_->show();
        progress_->hide();
    });
}

void frmQm::connectPositionMenu() {
    connect(pinyinItem_, &QAction::triggered, this,
            [this] { openPositionWindow(MakePinyinWindow(this)); });
    connect(firstItem_, &QAction::triggered, this,
            [this] { openPositionWindow(MakeFirstCharacterWindow(this)); });
    connect(secondItem_, &QAction::triggered, this,
            [this] { openPositionWindow(MakeSecondCharacterWindow(this)); });
    connect(cancelPinyinItem_, &QAction::triggered, this,
            [this] { positionEvent(PositionEvent::PinyinCancelled); });
    connect(cancelFirstItem_, &QAction::triggered, this,
            [this] { positionEvent(PositionEvent::FirstReleased); });
    connect(cancelSecondItem_, &QAction::triggered, this,
            [this] { positionEvent(PositionEvent::SecondReleased); });
}

frmQm::~frmQm() = default;

void frmQm::load() {
    classicCheck_->setEnabled(session_->givenLength() != 1);
    positionEvent(PositionEvent::Opened);
    RunGuarded(
        [&] {
            chourglass busy;
            const ReferenceTables& tables = context().tables();
            const auto& found = session_->search(tables, context().reference());
            const bool two = session_->givenLength() == 2;
            QList<SortableList::Column> columns{{QStringLiteral("编号")}};
            columns.append(two ? QList<SortableList::Column>{{QStringLiteral("名第一字笔画")},
                                                             {QStringLiteral("名第二字笔画")}}
                               : QList<SortableList::Column>{{QStringLiteral("单字名笔画")}});
            combos_->setColumns(columns);
            QList<QStringList> rows;
            qint64 position = 0;
            for (const Combo& c : found) {
                QStringList row{RowNumberText(++position), QString::number(c.first)};
                if (two) {
                    row.append(QString::number(c.second));
                }
                rows.append(row);
            }
            combos_->addRows(rows);
            if (found.empty()) {
                noComboReason_ = NoComboReason(tables, session_->state());
            }
            SetProgramText(text_, noComboReason_.isEmpty()
                                      ? tables.namingAdvice()
                                      : noComboReason_ + kCrLf + kCrLf + tables.namingAdvice());
            setTextSize(sizeSlider_->value());
        },
        this);
}

void frmQm::showEvent(QShowEvent* event) {
    MainLockedWindow::showEvent(event);
    if (!noComboReason_.isEmpty() && !reasonShown_) {
        reasonShown_ = true;
        // Once the window stands, so that the message appears over it.
        QTimer::singleShot(0, this,
                           [this] { ShowMessage(WithLineFeeds(noComboReason_), {}, this); });
    }
}

Combo frmQm::comboAt(int row) const {
    const QTableWidgetItem* first = combos_->item(row, 1);
    const QTableWidgetItem* second = combos_->columnCount() > 2 ? combos_->item(row, 2) : nullptr;
    return {static_cast<std::int16_t>(first ? first->text().toInt() : 0),
            static_cast<std::int16_t>(second ? second->text().toInt() : 0)};
}

void frmQm::pickSelected() {
    if (combos_->rowCount() == 0 && !noComboReason_.isEmpty()) {
        ShowMessage(WithLineFeeds(noComboReason_), {}, this);
        return;
    }
    const int row = combos_->currentRow();
    if (row < 0) {
        ShowMessage(kNoComboMessage, {}, this);
        return;
    }
    pickRow(row);
}

void frmQm::pickRow(int row) {
    combos_->selectRow(row);
    // Every row picked during the window's life stays red.
    for (int column = 0; column < combos_->columnCount(); ++column) {
        if (QTableWidgetItem* item = combos_->item(row, column)) {
            item->setForeground(QColor(255, 0, 0));
        }
    }
    const Combo combo = comboAt(row);
    picked_ = combo;
    candidatesShown_ = false;
    session_->pick(combo);
    GridPanelContent content = GridPanelContentFor(session_->state());
    content.cells[2].character = QStringLiteral("N1");  // no given character is known yet
    content.cells[3].character = QStringLiteral("N2");
    grids_->setContent(content);
    mainWindow().showGrids(session_->state());
    RunGuarded(
        [&] {
            chourglass busy;
            const bool classics = classicCheck_->isChecked() && classicCheck_->isEnabled();
            if (classics) {
                progress_->setValue(0);
                progress_->show();
                sizeSlider_->hide();
            }
            const QString report =
                session_->report(context().tables(), classics, [this](int done, int total) {
                    progress_->setValue(total > 0 ? done * 100 / total : 100);
                });
            SetProgramText(text_, report);
            setTextSize(sizeSlider_->value());
        },
        this);
}

void frmQm::showCandidates() {
    const int row = combos_->currentRow();
    if (row < 0) {
        pickSelected();  // says that there is nothing to pick
        return;
    }
    if (!picked_ || comboAt(row) != *picked_) {
        pickRow(row);
    }
    sizeSlider_->show();
    progress_->hide();
    PlayClick();
    RunGuarded(
        [&] {
            chourglass busy;
            SetProgramText(
                text_, session_->candidates(context().tables(), showAllCheck_->isChecked()
                                                                    ? CandidateChoice::All
                                                                    : CandidateChoice::Suitable));
            candidatesShown_ = true;
            sizeSlider_->setValue(kSliderStart);
            setTextSize(kSliderStart);
        },
        this);
}

void frmQm::print() {
    if (text_->toPlainText().isEmpty()) {
        ShowMessage(QStringLiteral("没有可打印的内容"), {}, this);
        return;
    }
    printCopy_->setDocument(text_->document()->clone(printCopy_));
    PrintRichText(this, printCopy_, PrintCounter::Naming);
}

void frmQm::setTextSize(int sliderValue) {
    SetDocumentFontSize(text_, sliderValue + 1);
}

void frmQm::setMeaningWindow(bool shown) {
    if (shown) {
        if (!meaningWindow_) {
            meaningWindow_ = new FrmXSzy(this);
            meaningWindow_->setAttribute(Qt::WA_DeleteOnClose);
            connect(meaningWindow_, &FrmXSzy::closing, this,
                    [this] { meaningCheck_->setChecked(false); });
        }
        meaningWindow_->show();
    } else if (meaningWindow_) {
        meaningWindow_->close();
    }
}

void frmQm::showCharacterDetail() {
    const QString selected = text_->textCursor().selectedText();
    if (!meaningCheck_->isChecked() || selected.isEmpty() || !meaningWindow_) {
        return;
    }
    chourglass busy;
    PlayClick();
    meaningWindow_->txtzy()->clear();
    RunGuarded(
        [&] {
            const CharDetail detail =
                ComposeCharDetail(context().tables(), selected, DetailForm::Naming);
            if (!detail.ok()) {
                ShowMessage(detail.message, {}, this);
                return;
            }
            meaningWindow_->txtzy()->setPlainText(WithLineFeeds(detail.text));
        },
        this);
}

void frmQm::openPositionWindow(PositionWindow* window) {
    QPointer<PositionWindow>& slot =
        positionWindows_[window->objectName() == QLatin1String("FrmPYDW")   ? 0
                         : window->objectName() == QLatin1String("frmZone") ? 1
                                                                            : 2];
    if (slot) {
        slot->close();
    }
    slot = window;
    if (window->objectName() == QLatin1String("FrmPYDW")) {
        connect(window, &PositionWindow::confirmed, this,
                [this, window](const QString& t) { confirmPinyin(window, t); });
    } else {
        const PositionEvent event = window->objectName() == QLatin1String("frmZone")
                                        ? PositionEvent::FirstFixed
                                        : PositionEvent::SecondFixed;
        connect(window, &PositionWindow::confirmed, this,
                [this, window, event](const QString& t) { confirmCharacter(window, t, event); });
    }
    ShowCentredOver(window, this);
}

void frmQm::confirmPinyin(PositionWindow* window, const QString& text) {
    RunGuarded(
        [&] {
            const PinyinPositioning result = SetPinyinPositioning(
                context().tables(), session_->positions(), text, session_->givenLength());
            if (!result.message.isEmpty()) {
                ShowMessage(result.message, {}, window);
                window->selectText();
                return;
            }
            if (result.set) {
                menuState_ = NextMenu(menuState_, PositionEvent::PinyinConfirmed);
                applyMenuState();
                window->close();
            }
        },
        this);
}

void frmQm::confirmCharacter(PositionWindow* window, const QString& text, PositionEvent event) {
    if (text.isEmpty()) {
        ShowMessage(kNothingTypedMessage, {}, window);
        return;
    }
    positionEvent(event, text);
    window->close();
}

void frmQm::positionEvent(PositionEvent event, const QString& character) {
    ApplyPosition(session_->positions(), event, character);
    menuState_ = NextMenu(menuState_, event);
    applyMenuState();
}

void frmQm::applyMenuState() {
    pinyinItem_->setEnabled(menuState_.pinyin);
    cancelPinyinItem_->setEnabled(menuState_.cancelPinyin);
    firstItem_->setEnabled(menuState_.first);
    cancelFirstItem_->setEnabled(menuState_.cancelFirst);
    secondItem_->setEnabled(menuState_.second);
    cancelSecondItem_->setEnabled(menuState_.cancelSecond);
}

void frmQm::popupPositionMenu(const QPoint& globalPos) {
    // A one-character name has no character to fix.
    const bool two = session_->givenLength() == 2;
    for (QAction* item : {firstItem_, cancelFirstItem_, secondItem_, cancelSecondItem_}) {
        item->setVisible(two);
    }
    positionMenu_->popup(globalPos);
}

bool frmQm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combos_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            popupPositionMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The menu key (or Shift+F10) opens the menu at the current row.
    if (watched == combos_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse) {
        const QRect row = combos_->visualItemRect(combos_->currentItem());
        const QPoint at = row.isValid() ? row.center() : QPoint(0, 0);
        popupPositionMenu(combos_->viewport()->mapToGlobal(at));
        return true;
    }
    if (watched == text_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        showCharacterDetail();
    }
    return MainLockedWindow::eventFilter(watched, event);
}

void frmQm::closeEvent(QCloseEvent* event) {
    for (const auto& window : positionWindows_) {
        if (window) {
            window->close();
        }
    }
    if (meaningWindow_) {
        meaningWindow_->close();
    }
    RunGuarded([&] { session_->close(context().reference()); }, this);
    MainLockedWindow::closeEvent(event);
}

}  // namespace veyra
