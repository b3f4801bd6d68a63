// The idiom window and the knowledge viewer as a user works them from the main window.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

#include "core/data/appcontext.h"
#include "core/idioms/idioms.h"
#include "core/knowledge/knowledge.h"
#include "core/numerology/report.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

class IdiomsKnowledgeWindowsTest : public QObject {
    Q_OBJECT

private:
    // env_ is declared first, so it would outlive context_ and main_ in destruction; cleanup also
    // resets it explicitly after the main window has been ended.
    std::unique_ptr<test::GuiEnvironment> env_;
    AppContext context_;
    std::unique_ptr<frmMain> main_;

    // withReference is passed to the environment; the test of the idiom window without a database
    // passes false, the others true.
    void start(bool withReference) {
        env_ = std::make_unique<test::GuiEnvironment>(withReference);
        main_ = test::StartMainWindow(context_);
    }

    // Opens the idiom window from the main window's button "成语查询".
    QWidget* openIdioms() {
        // Clicks panel button 3 and then asks for the window registered under the idiom key, which
        // is null if none stays open.
        main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_3"))->click();
        return main_->openWindow(WindowKey::Idioms);
    }

    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }

    // A left click on a cell of the grid.
    static void clickCell(QTableView* grid, int row, int column) {
        const QModelIndex index = grid->model()->index(row, column);
        // Scrolling first makes the cell visible, so the center of its visual rectangle lies
        // inside the viewport when the click lands.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    // Fails on the first fragment whose point size differs or whose family list lacks 宋体.
    static void checkAllFont(QTextEdit* text, double points) {
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                QCOMPARE(f.fontPointSize(), points);
                QVERIFY(f.fontFamilies().toStringList().contains(QStringLiteral("宋体")));
            }
        }
    }

private slots:
    void cleanup() {
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void idiomSearchAllAndDetail() {
        start(true);
        QPointer<QWidget> window = openIdioms();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("成语查询"));
        // The idiom window disables the main window while it is open.
        QVERIFY(!main_->isEnabled());
        auto* grid = child<QTableView>(window, "DBGridcy");
        auto* detail = child<QTextEdit>(window, "txtxiang");
        auto* all = child<QPushButton>(window, "cmdQb");
        const int stored = static_cast<int>(AllIdioms(context_.reference()).size());
        // The grid holds every stored idiom plus one empty row for entering a new one.
        QCOMPARE(grid->model()->rowCount(), stored + 1);  // and the row for a new idiom
        const QStringList headings{"出处", "意义", "读音", "成语", "编号", "查代"};
        const int widths[] = {3500, 4000, 2100, 900, 900, 750};
        // Each expected width is the listed value divided by 15 with integer division, e.g. 3500 /
        // 15 = 233 pixels for column 0.
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
            QCOMPARE(grid->columnWidth(c), widths[c] / 15);
        }
        QVERIFY(detail->toPlainText().startsWith(QStringLiteral("双击表格中编号")));
        QVERIFY(!all->isVisible());

        // No code: the message, the grid unchanged.
        QTest::mouseClick(child<QPushButton>(window, "cmdCha"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), kEmptyIdiomCodeMessage);
        QCOMPARE(grid->model()->rowCount(), stored + 1);

        // This code yields one match plus the empty entry row; after the search the "all" button
        // appears and DataCy is hidden.
        child<QLineEdit>(window, "txtcha")->setText(QStringLiteral("abdc"));
        QTest::mouseClick(child<QPushButton>(window, "cmdCha"), Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(cell(grid, 0, 3), QStringLiteral("安步当车"));
        QVERIFY(all->isVisible());
        QVERIFY(!child(window, "DataCy")->isVisible());

        // A click on the number shows the idiom; a click on another cell changes nothing.
        clickCell(grid, 0, 4);
        // The detail pane must show the same text IdiomDetail builds for the clicked row's id.
        const Idiom idiom = *IdiomById(context_.reference(), cell(grid, 0, 4).toLongLong());
        QCOMPARE(detail->toPlainText(), WithLineFeeds(IdiomDetail(idiom)));
        detail->clear();
        clickCell(grid, 0, 0);
        QCOMPARE(detail->toPlainText(), QString());

        // A column dragged narrower is restored when the window is next activated.
        grid->setColumnWidth(0, 40);
        // Activating the main window and then the idiom window again gives it a fresh activation,
        // after which the width returns to 233; QTRY waits because that happens through the event
        // loop.
        main_->activateWindow();
        window->activateWindow();
        QTRY_COMPARE(grid->columnWidth(0), 3500 / 15);

        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), stored + 1);
        QVERIFY(!all->isVisible());
        QVERIFY(child(window, "DataCy")->isVisible());

        window->close();
        QTRY_VERIFY(window.isNull());
        // Once the idiom window is deleted, the main window is usable again.
        QVERIFY(main_->isEnabled());
    }

    // Cells typed in the grid are written to the table: a changed cell, a new idiom in the
    // last row, a row deleted through its row selector.
    void idiomEditsAreWrittenBack() {
        start(true);
        QWidget* window = openIdioms();
        auto* grid = child<QTableView>(window, "DBGridcy");
        child<QLineEdit>(window, "txtcha")->setText(QStringLiteral("eqsh"));
        QTest::mouseClick(child<QPushButton>(window, "cmdCha"), Qt::LeftButton);
        const qint64 id = cell(grid, 0, 4).toLongLong();

        grid->setFocus();
        // Column 1 is edited, and the typed text contains apostrophes, so the stored value must
        // keep them intact.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("it's 'quoted'"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor from the event loop.
        QTRY_COMPARE(IdiomById(context_.reference(), id)->meaning, QStringLiteral("it's 'quoted'"));
        // Only the edited column changes; the idiom text of the same row stays as stored.
        QCOMPARE(IdiomById(context_.reference(), id)->idiom, QStringLiteral("阿其所好"));

        // The number is the key and cannot be typed over.
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 4)) & Qt::ItemIsEditable));

        // Typing into the last row adds an idiom; a new empty row follows it.
        grid->setCurrentIndex(grid->model()->index(1, 3));
        QTest::keyClick(grid, Qt::Key_F2);
        editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("一帆风顺"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        // The new idiom's id is read back from the grid, and it must be the last idiom in storage
        // order.
        const qint64 added = cell(grid, 1, 4).toLongLong();
        QCOMPARE(IdiomById(context_.reference(), added)->idiom, QStringLiteral("一帆风顺"));
        QCOMPARE(AllIdioms(context_.reference()).back().id, added);

        // Selecting the whole row and pressing Delete removes it from storage and from the grid,
        // which leaves the match row and the entry row.
        grid->selectRow(1);
        QTest::keyClick(grid, Qt::Key_Delete);
        QVERIFY(!IdiomById(context_.reference(), added).has_value());
        QCOMPARE(grid->model()->rowCount(), 2);
        QVERIFY(env_->messages.texts().isEmpty());
    }

    void idiomWindowWithoutDatabaseClosesQuietly() {
        // Without the reference database the window closes itself: no window stays registered, the
        // main window is enabled again and no message is shown.
        start(false);
        openIdioms();
        QTRY_VERIFY(!main_->openWindow(WindowKey::Idioms));
        QVERIFY(main_->isEnabled());
        QVERIFY(env_->messages.texts().isEmpty());
    }

    void knowledgeItemsShowTheirRows() {
        start(true);
        main_->findChild<QAction*>(QStringLiteral("MnuXmzS"))->trigger();
        QPointer<QWidget> window = main_->openWindow(WindowKey::Knowledge);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("知识"));
        QVERIFY(!main_->isEnabled());
        auto* text = child<QTextEdit>(window, "txtzs");
        QVERIFY(text->toPlainText().isEmpty());
        QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 192, 192));

        // The menu bar: three menus, their items in order.
        auto* bar = window->findChild<QMenuBar*>();
        // Menus are identified by their accessible names, not by their title text.
        QStringList menus;
        for (QAction* m : bar->actions())
            menus << m->menu()->accessibleName();
        QCOMPARE(menus, (QStringList{"姓名知识", "起名技巧", "其它"}));
        QStringList techniques;
        for (QAction* a : child<QMenu>(window, "MNUQMjq")->actions())
            techniques << a->objectName();
        // Only the first five technique actions are checked by position, and their order differs
        // from the numeric order of their names; the menu holds 17 in all.
        QCOMPARE(techniques.mid(0, 5), (QStringList{"mnu1", "mnu2", "mnu6", "mnu7", "mnu3"}));
        QCOMPARE(techniques.size(), 17);

        // Every listed knowledge item's action must load the text stored at its table and row,
        // with line feeds applied as WithLineFeeds does.
        for (const KnowledgeItem& item : KnowledgeItems()) {
            child<QAction>(window, item.objectName)->trigger();
            QCOMPARE(
                text->toPlainText(),
                WithLineFeeds(ReadKnowledgeText(context_.reference(), item.table, item.id).text));
        }

        // "借用成语构思法", the third technique, is qmjqsave row 6, unscrambled.
        QAction* third = child<QMenu>(window, "MNUQMjq")->actions().at(2);
        // The third action is mnu6 in the list checked above, and it must show row 6 of the
        // Qmjqsave table.
        QCOMPARE(third->text(), QStringLiteral("借用成语构思法"));
        third->trigger();
        QCOMPARE(text->toPlainText(),
                 WithLineFeeds(
                     ReadKnowledgeText(context_.reference(), KnowledgeTable::Qmjqsave, 6).text));
        // Freshly loaded knowledge text is 9-point 宋体 in every fragment.
        checkAllFont(text, 9);

        // Slider value 10 rescales every fragment to 12 points and leaves no text selected.
        child<QSlider>(window, "Slider1")->setValue(10);
        checkAllFont(text, 12);
        QVERIFY(!text->textCursor().hasSelection());
        // A text chosen afterwards keeps the size.
        child<QAction>(window, "mnuDAoDE")->trigger();
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("第一章")));
        checkAllFont(text, 12);

        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(main_->isEnabled());
    }
};

QTEST_MAIN(IdiomsKnowledgeWindowsTest)
#include "test_idioms_knowledge_windows.moc"
