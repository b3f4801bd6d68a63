#include "gui/dictionary/frmXGZk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/data/referencetables.h"
#include "core/dictionary/characteredits.h"
#include "gui/dictionary/charactermodel.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/filedialog.h"
#include "gui/kit/fonts.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/messages.h"
#include "gui/kit/settings.h"

namespace veyra {

namespace {
const QString kEmptySearchMessage = QStringLiteral("请填入要查的字？！");
}  // namespace

frmXGZk::frmXGZk(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      grid_(new QTableView),
      filter_(new QSortFilterProxyModel(this)),
      strokesList_(new QComboBox),
      characterEdit_(NamedLineEdit(QStringLiteral("txtcha"), QStringLiteral("要查的字"))),
      scratch_(new QTextEdit) {
    setObjectName(QStringLiteral("frmXGZk"));
    setWindowTitle(QStringLiteral("字库编辑"));
    setAttribute(Qt::WA_DeleteOnClose);
    CloseOnEscape(this);
    setUpGrid();
    setUpSearchFields();
    QLabel* scratchLabel = setUpScratch();
    createButtons();
    createGridActions();
    layOut(scratchLabel);
    loadCharacters();
    setColumnWidths();
    connectSignals();
}

void frmXGZk::setUpGrid() {
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setAccessibleName(QStringLiteral("字库"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void frmXGZk::setUpSearchFields() {
    strokesList_->setObjectName(QStringLiteral("cboZk"));
    strokesList_->setAccessibleName(QStringLiteral("选字画"));
    strokesList_->addItem(QStringLiteral("选字画"));
    for (int n = 1; n <= 31; ++n) {
        strokesList_->addItem(QString::number(n));
    }
    characterEdit_->setPlaceholderText(QStringLiteral("在这里输入要查的字"));
    characterEdit_->setMaxLength(2);  // one character, outside the BMP two units
}

QLabel* frmXGZk::setUpScratch() {
    scratch_->setObjectName(QStringLiteral("txtjs"));
    scratch_->setAccessibleName(QStringLiteral("草稿"));
    QPalette palette = scratch_->palette();
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    palette.setColor(QPalette::Text, Qt::black);
    scratch_->setPalette(palette);
    QFont scratchFont(QString::fromUtf8(kDocumentFont));
    scratchFont.setPointSize(12);
    scratch_->setFont(scratchFont);
    scratch_->setAcceptRichText(false);
    scratch_->setPlainText(GetSetting(QString::fromLatin1(kEditorScratch)));
    scratch_->setPlaceholderText(
        QStringLiteral("可以在这里粘贴或输入文字，选中其中一个字，它就进入上面的查字框。"));
    auto* scratchLabel = new QLabel(
        QStringLiteral("草稿（自动保存，不会写进字库；字的读音、笔画、五行请在上面的表格里改）"));
    scratchLabel->setObjectName(QStringLiteral("lblScratch"));
    scratchLabel->setWordWrap(true);
    scratchLabel->setBuddy(scratch_);
    return scratchLabel;
}

void frmXGZk::createButtons() {
    findButton_ = NamedButton(QStringLiteral("cmdCha"), QStringLiteral("查字"));
    exportButton_ = NamedButton(QStringLiteral("btnupdate"), QStringLiteral("更新"));
    quitButton_ = NamedButton(QStringLiteral("btnquit"), QStringLiteral("退出"));
}

// The grid's pop-up menu, with the keys Insert and Delete.
void frmXGZk::createGridActions() {
    appendAction_ = new QAction(QStringLiteral("新增一行"), grid_);
    appendAction_->setObjectName(QStringLiteral("mnuAppend"));
    appendAction_->setShortcut(QKeySequence(Qt::Key_Insert));
    deleteAction_ = new QAction(QStringLiteral("删除所选行"), grid_);
    deleteAction_->setObjectName(QStringLiteral("mnuDelete"));
    deleteAction_->setShortcut(QKeySequence::Delete);
    grid_->addAction(appendAction_);
    grid_->addAction(deleteAction_);
}

// The search row over the grid; the scratch box with its caption below it.
void frmXGZk::layOut(QLabel* scratchLabel) {
    auto* controls = new QHBoxLayout;
    controls->addWidget(strokesList_);
    controls->addWidget(characterEdit_, 1);
    controls->addWidget(findButton_);
    controls->addWidget(exportButton_);
    controls->addWidget(quitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(grid_, 1);
    layout->addWidget(scratchLabel);
    layout->addWidget(scratch_);
    scratch_->setFixedHeight(80);
    resize(560, 620);
}

// The character table into the grid, each edit and deletion written at once.
void frmXGZk::loadCharacters() {
    RunGuarded(
        [&] {
            chourglass busy;
            model_ = new CharacterModel(
                LoadCharacters(context_.reference()),
                [&context = context_](CharacterRecord& r) {
                    SaveCharacter(context.reference(), context.user(), r);
                    context.tables().forgetStrokes();
                },
                [&context = context_](qint64 id) {
                    DeleteCharacter(context.reference(), context.user(), id);
                    context.tables().forgetStrokes();
                },
                this);
            filter_->setSourceModel(model_);
            grid_->setModel(filter_);
            connect(model_, &CharacterModel::refused, this,
                    [this](const QString& m) { ShowMessage(m, {}, this); });
        },
        this);
    if (!model_) {
        QTimer::singleShot(0, this, &QWidget::close);  // no reference database: nothing to edit
    }
}

void frmXGZk::connectSignals() {
    connect(strokesList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { showStrokes(index); });
    connect(findButton_, &QPushButton::clicked, this, &frmXGZk::findCharacter);
    connect(characterEdit_, &QLineEdit::returnPressed, this, &frmXGZk::findCharacter);
    connect(exportButton_, &QPushButton::clicked, this, &frmXGZk::exportRows);
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(appendAction_, &QAction::triggered, this, &frmXGZk::appendRow);
    connect(deleteAction_, &QAction::triggered, this, &frmXGZk::deleteSelectedRows);
    RefuseNonChineseInput(characterEdit_);
    connect(scratch_, &QTextEdit::textChanged, this,
            [this] { SaveSetting(QString::fromLatin1(kEditorScratch), scratch_->toPlainText()); });
    connect(scratch_, &QTextEdit::selectionChanged, this, [this] {
        const QString selected = scratch_->textCursor().selectedText();
        if (!selected.isEmpty()) {
            characterEdit_->setText(selected.left(selected.at(0).isHighSurrogate() ? 2 : 1));
        }
    });
}

void frmXGZk::setColumnWidths() {
    // 800, 1500, 1500 and 1400 twips.
    const int widths[] = {53, 100, 100, 93};
    for (int column = 0; column < 4; ++column) {
        grid_->setColumnWidth(column, widths[column]);
    }
}

void frmXGZk::showStrokes(int strokes) {
    filter_->setFilterKeyColumn(CharacterModel::Strokes);
    filter_->setFilterRegularExpression(strokes > 0 ? QStringLiteral("^%1$").arg(strokes)
                                                    : QString());
}

void frmXGZk::findCharacter() {
    const QString typed = characterEdit_->text().trimmed();
    if (typed.isEmpty()) {
        ShowMessage(kEmptySearchMessage, {}, this);
        return;
    }
    filter_->setFilterKeyColumn(CharacterModel::Character);
    filter_->setFilterRegularExpression(
        QStringLiteral("^%1$").arg(QRegularExpression::escape(typed)));
}

void frmXGZk::exportRows() {
    if (!model_) {
        return;
    }
    QString path = QDir(DocumentsFolder()).filePath(QStringLiteral("datatext.txt"));
    path = GetSaveFileName(this, path, QStringLiteral("把表格中的字写入文本文件"),
                           QStringLiteral("文本文件 (逗号分隔)|*.txt|所有文件|*.*"));
    if (path.isEmpty()) {
        return;
    }
    std::vector<CharacterRecord> rows;
    rows.reserve(static_cast<std::size_t>(filter_->rowCount()));
    for (int row = 0; row < filter_->rowCount(); ++row) {
        rows.push_back(model_->record(filter_->mapToSource(filter_->index(row, 0)).row()));
    }
    bool written = false;
    RunGuarded(
        [&] {
            chourglass busy;
            ExportCharacters(path, rows);
            written = true;
        },
        this);
    if (written) {
        ShowMessage(QStringLiteral("已把表格中的 %1 个字写入文件：\n%2")
                        .arg(rows.size())
                        .arg(QDir::toNativeSeparators(path)),
                    {}, this);
    }
}

void frmXGZk::appendRow() {
    if (!model_) {
        return;
    }
    // A new row shows whatever filter is on; start it unfiltered so that it stays visible.
    filter_->setFilterRegularExpression(QString());
    model_->insertRows(model_->rowCount(), 1);
    const QModelIndex cell = filter_->mapFromSource(model_->index(model_->rowCount() - 1, 0));
    grid_->scrollTo(cell);
    grid_->setCurrentIndex(cell);
    grid_->edit(cell);
}

void frmXGZk::deleteSelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) {
        rows.append(filter_->mapToSource(index).row());
    }
    if (rows.isEmpty() ||
        !AskYesNo(QStringLiteral("确实要从字库中删除所选的 %1 行吗？").arg(rows.size()), this)) {
        return;
    }
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        model_->removeRows(row, 1);
    }
}

}  // namespace veyra
