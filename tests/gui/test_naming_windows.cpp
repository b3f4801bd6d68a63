// The naming run from the main window as a user makes it: the surname entry, the list of
// combinations, picking one, the candidate lists, meanings, and closing.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "core/data/appcontext.h"
#include "core/data/referencetables.h"
#include "core/naming/combos.h"
#include "core/naming/session.h"
#include "core/naming/surnames.h"
#include "core/numerology/report.h"
#include "core/records/records.h"
#include "gui/kit/FrmXSzy.h"
#include "gui/naming/frmN1.h"
#include "gui/naming/frmQm.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

// Each test slot gets its own environment and main window from init, and cleanup ends them. This
// matters because the slots count captured messages and surname records. Several slots also expect
// a naming window to be opened from a main window that is still enabled.
class NamingWindowsTest : public QObject {
    Q_OBJECT

private:
    // Holds the captured messages that the tests read through env_->messages. It is created before
    // the main window and reset only after the main window has been ended.
    std::unique_ptr<test::GuiEnvironment> env_;
    // Shared with the main window. The tests also read it directly to compute the expected
    // combinations, the no-combination reason, the working table and the surname records.
    AppContext context_;
    // Owned here so that cleanup can hand it back to test::EndMainWindow together with the
    // context.
    std::unique_ptr<frmMain> main_;

    // Opens the surname entry from the main window's "起名" button and starts a run.
    frmQm* startRun(const QString& surname, bool twoCharacters) {
        // The entry pointer comes from openWindow with WindowKey::NameEntry, cast to frmN1. If the
        // cast fails, qFatal ends the whole test binary rather than one slot, since every later
        // step dereferences the entry.
        main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_0"))->click();
        auto* entry = qobject_cast<frmN1*>(main_->openWindow(WindowKey::NameEntry));
        if (!entry)
            qFatal("the name entry did not open");
        child<QLineEdit>(entry, "txtXing")->setText(surname);
        // The two radio buttons choose between a two-character and a one-character given name. The
        // tests then see three columns in the list for opNameDff and two for opNamedfd.
        child<QRadioButton>(entry, twoCharacters ? "opNameDff" : "opNamedfd")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(entry, "Command1"), Qt::LeftButton);
        // Null when the entry refuses the surname, as missingSurnameCharacterKeepsTheEntryOpen
        // shows. Only some callers check it before use.
        return entry->namingWindow();
    }

    // Sets the current cell and then calls pickSelected directly, so the pick does not depend on a
    // mouse or key event reaching the table.
    void pickRow(frmQm* naming, int row) {
        auto* list = child<QTableWidget>(naming, "lvfiles");
        list->setCurrentCell(row, 0);
        naming->pickSelected();
    }

private slots:
    // Runs before each test slot.
    void init() {
        env_ = std::make_unique<test::GuiEnvironment>(true);
        main_ = test::StartMainWindow(context_);
    }

    // Ends the main window before resetting the environment, the reverse of the order in init.
    void cleanup() {
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void twoCharacterRunEndToEnd() {
        QPointer<frmQm> naming = startRun(QStringLiteral("张"), true);
        QVERIFY(naming);
        QVERIFY(!main_->isEnabled());
        auto* list = child<QTableWidget>(naming, "lvfiles");
        // Uses the same lookup of 张 for two characters that the window makes. The row count and
        // the first row's stroke count can then be compared with FindBestCombos on the same state.
        const SurnameLookup zhang = LookUpSurname(context_.tables(), QStringLiteral("张"), 2);
        const std::vector<Combo> expected = FindBestCombos(context_.tables(), zhang.state);
        QCOMPARE(list->rowCount(), static_cast<int>(expected.size()));
        QCOMPARE(list->columnCount(), 3);
        // Column 0 holds the row number as six-digit zero-padded text, so row 0 reads 000001.
        // Column 1 holds the first character's stroke count.
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("000001"));
        QCOMPARE(list->item(0, 1)->text().toInt(), expected[0].first);
        QVERIFY(child<QCheckBox>(naming, "chKDNQM")->isEnabled());

        // Picking row 0 fills txtjs with the explanations, colours that row red and puts the main
        // window in its grid state.
        pickRow(naming, 0);
        auto* text = child<QTextEdit>(naming, "txtjs");
        QVERIFY(text->toPlainText().contains(QStringLiteral("天格数(12)解说：")));
        QCOMPARE(list->item(0, 1)->foreground().color(), QColor(255, 0, 0));
        QVERIFY(main_->isGridState());  // the main window shows the grids through its port

        // The "查字" button lists candidates for the current row. Its text begins with the
        // first-character heading carrying expected[0].first as the stroke count.
        QTest::mouseClick(child<QPushButton>(naming, "cboChz"), Qt::LeftButton);
        QVERIFY(text->toPlainText().startsWith(
            QStringLiteral("★名的第一字(笔画数为%1)：").arg(expected[0].first)));
        QVERIFY(text->toPlainText().contains(QStringLiteral("五行为土的有：")));

        // Meanings: tick "显示字义", select a character of the text.
        child<QCheckBox>(naming, "CheckZy")->setChecked(true);
        // Ticking CheckZy shows a FrmXSzy child of the naming window.
        auto* zoom = naming->findChild<FrmXSzy*>();
        QVERIFY(zoom && zoom->isVisible());
        // The text is replaced and selected in full with a cursor, then a mouse release in the
        // viewport triggers the lookup of the selected character in the meaning window.
        text->setPlainText(QStringLiteral("学习"));
        QTextCursor cursor(text->document());
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        QTest::mouseRelease(text->viewport(), Qt::LeftButton);
        QVERIFY(zoom->txtzy()->toPlainText().startsWith(QStringLiteral("“学”繁体写法：學")));

        naming->close();
        // Waits on the QPointer because the window may be deleted later than close returns.
        QTRY_VERIFY(naming.isNull());
        QVERIFY(ReadCombos(context_.reference(), 2).empty());  // the working table is empty again
        // The first run has recorded 张 once.
        QCOMPARE(ReadRecordsTolerant(context_, RecordTable::Surnames).size(), 1);
        // A second run with the same surname records nothing new.
        startRun(QStringLiteral("张"), true)->close();
        QCOMPARE(ReadRecordsTolerant(context_, RecordTable::Surnames).size(), 1);
    }

    // A one-character run: the list has two columns, chKDNQM is disabled, and the context menu
    // hides the four first-and-second-character items while keeping MNUPYDW.
    void oneCharacterNameHidesCharacterItems() {
        frmQm* naming = startRun(QStringLiteral("张"), false);
        QVERIFY(naming);
        QVERIFY(!child<QCheckBox>(naming, "chKDNQM")->isEnabled());
        QCOMPARE(child<QTableWidget>(naming, "lvfiles")->columnCount(), 2);
        // A right press on the viewport opens mymenu; QTRY_VERIFY waits until it shows.
        QTest::mousePress(child<QTableWidget>(naming, "lvfiles")->viewport(), Qt::RightButton);
        auto* menu = child<QMenu>(naming, "mymenu");
        QTRY_VERIFY(menu->isVisible());
        for (const char* item : {"MNUONE", "MNUQXONE", "MNUTWO", "MNUQXTWO"}) {
            QVERIFY2(!child<QAction>(naming, item)->isVisible(), item);
        }
        QVERIFY(child<QAction>(naming, "MNUPYDW")->isVisible());
        // Closed here so the menu does not outlast the slot.
        menu->close();
    }

    void emptyListSaysWhy() {
        // A compound surname without any good one-character name.
        const SurnameLookup s = LookUpSurname(context_.tables(), QStringLiteral("诸葛"), 1);
        QVERIFY(FindBestCombos(context_.tables(), s.state).empty());
        // The reason is computed from the tables with the same state. Once passed through
        // WithLineFeeds, it must equal the message shown and the start of txtjs.
        const QString reason = WithLineFeeds(NoComboReason(context_.tables(), s.state));
        frmQm* naming = startRun(QStringLiteral("诸葛"), false);
        QCOMPARE(child<QTableWidget>(naming, "lvfiles")->rowCount(), 0);
        QTRY_COMPARE(env_->messages.texts().size(), 1);  // said once the window stands
        QCOMPARE(env_->messages.last(), reason);
        QVERIFY(child<QTextEdit>(naming, "txtjs")->toPlainText().startsWith(reason));
        // pickSelected on an empty list repeats the reason as a second message. That makes the
        // count two before "查字" adds the third.
        naming->pickSelected();
        QCOMPARE(env_->messages.last(), reason);
        QTest::mouseClick(child<QPushButton>(naming, "cboChz"), Qt::LeftButton);
        QCOMPARE(env_->messages.texts().size(), 3);  // "查字" has nothing to list either
    }

    // The row reached with the keyboard is the row picked and used by "查字" (and by Enter).
    void rowChosenByKeyboardIsTheRowUsed() {
        frmQm* naming = startRun(QStringLiteral("张"), true);
        auto* list = child<QTableWidget>(naming, "lvfiles");
        // More than three rows are needed because the test moves down to row 3.
        QVERIFY(list->rowCount() > 3);
        auto* text = child<QTextEdit>(naming, "txtjs");
        auto* lookUp = child<QPushButton>(naming, "cboChz");
        // Tabbed into, the list stands on its first row: "查字" lists that row.
        naming->activateWindow();
        // The window must be active for focus and key clicks to reach the list.
        QVERIFY(QTest::qWaitForWindowActive(naming));
        // Focus by tab leaves the list on row 0 without any click.
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentRow(), 0);
        QTest::mouseClick(lookUp, Qt::LeftButton);
        QVERIFY(text->toPlainText().startsWith(
            QStringLiteral("★名的第一字(笔画数为%1)：").arg(list->item(0, 1)->text())));
        // Two Down presses reach row 2. Moving alone is enough to pick the row: the session stroke
        // counts and the red colour follow with no pickSelected call.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 2);
        const int first = list->item(2, 1)->text().toInt();
        const int second = list->item(2, 2)->text().toInt();
        QCOMPARE(naming->session().state().mingBh1, first);
        QCOMPARE(naming->session().state().mingBh2, second);
        QCOMPARE(list->item(2, 1)->foreground().color(), QColor(255, 0, 0));
        QVERIFY(text->toPlainText().contains(
            QStringLiteral("地格数(%1)解说：").arg(naming->session().state().dige)));
        QTest::mouseClick(lookUp, Qt::LeftButton);
        QVERIFY(
            text->toPlainText().startsWith(QStringLiteral("★名的第一字(笔画数为%1)：").arg(first)));
        QVERIFY(
            text->toPlainText().contains(QStringLiteral("★名的第二字(笔画数为%1)：").arg(second)));
        // Enter on another row lists that row's candidates.
        QTest::keyClick(list, Qt::Key_Down);
        // Return on row 3 lists that row's candidates just as "查字" would.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(text->toPlainText().startsWith(
            QStringLiteral("★名的第一字(笔画数为%1)：").arg(list->item(3, 1)->text())));
        // None of the keyboard steps produced a message.
        QVERIFY(env_->messages.texts().isEmpty());
    }

    // By default the lists leave out what does not suit a name; "显示全部" shows it too.
    void candidatesSuitableFirstAndAllOnRequest() {
        frmQm* naming = startRun(QStringLiteral("张"), true);
        auto* list = child<QTableWidget>(naming, "lvfiles");
        // Only sets the current cell; "查字" still lists row 0 without a pick.
        list->setCurrentCell(0, 0);
        QTest::mouseClick(child<QPushButton>(naming, "cboChz"), Qt::LeftButton);
        auto* text = child<QTextEdit>(naming, "txtjs");
        const QString suitable = text->toPlainText();
        QVERIFY(suitable.contains(QStringLiteral("没有列出")));
        auto* all = child<QCheckBox>(naming, "chkShowAll");
        // With everything shown, the text loses the 没有列出 note and grows longer than the default
        // list.
        all->setChecked(true);  // the lists follow at once
        const QString every = text->toPlainText();
        QVERIFY(!every.contains(QStringLiteral("没有列出")));
        QVERIFY(every.size() > suitable.size());
    }

    // "定位名字的第一字": the box starts empty, takes what is typed, and a second character
    // typed replaces the first.
    void fixedCharacterBoxTakesTyping() {
        frmQm* naming = startRun(QStringLiteral("张"), true);
        // Triggering MNUONE creates the window holding TxtZiOne; QTRY_VERIFY waits until it can be
        // found.
        child<QAction>(naming, "MNUONE")->trigger();
        QLineEdit* box = nullptr;
        QTRY_VERIFY((box = naming->findChild<QLineEdit*>(QStringLiteral("TxtZiOne"))) != nullptr);
        QVERIFY(box->text().isEmpty());
        QVERIFY(box->placeholderText().contains(QStringLiteral("学")));
        for (const QString& c : {QStringLiteral("子"), QStringLiteral("涵")}) {
            // Sends the character as key text with Key_unknown. Each character typed leaves only
            // itself in the box, so 子 is replaced by 涵.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
            QCOMPARE(box->text(), c);
        }
        // Return stores 涵 as the first character and marks it fixed in the session positions.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(naming->session().positions().firstCharacter, QStringLiteral("涵"));
        QVERIFY(naming->session().positions().firstFixed);
        QVERIFY(env_->messages.texts().isEmpty());
    }

    // "忠告" shows the advice of the surname now typed, or says why there is none.
    void adviceFollowsTheSurname() {
        // Opens the entry the same way startRun does, but starts no run, so only the advice button
        // Command3 is used.
        main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_0"))->click();
        auto* entry = qobject_cast<frmN1*>(main_->openWindow(WindowKey::NameEntry));
        auto* surname = child<QLineEdit>(entry, "txtXing");
        auto* advice = child<QPlainTextEdit>(entry, "txtZg");
        QVERIFY(surname->hasSelectedText());  // the example surname is replaced by typing
        surname->setText(QStringLiteral("刘"));
        QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
        QVERIFY(advice->isVisible());
        QVERIFY(advice->toPlainText().startsWith(QStringLiteral("刘")));
        surname->setText(QStringLiteral("欧阳"));
        QTest::mouseClick(child<QPushButton>(entry, "Command3"), Qt::LeftButton);
        // For the compound surname 欧阳, the advice box says there is none yet instead of showing
        // advice.
        QVERIFY(advice->toPlainText().startsWith(QStringLiteral("“欧阳”这个复姓暂时没有忠告")));
    }

    void missingSurnameCharacterKeepsTheEntryOpen() {
        main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_0"))->click();
        auto* entry = qobject_cast<frmN1*>(main_->openWindow(WindowKey::NameEntry));
        // The surname carries a second character that the entry rejects with a message naming it.
        child<QLineEdit>(entry, "txtXing")->setText(QStringLiteral("张\u9FFF"));
        QTest::mouseClick(child<QPushButton>(entry, "Command1"), Qt::LeftButton);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("字库中尚无“\u9FFF”字")));
        // After the rejection the entry stays visible, no naming window exists and no surname
        // record is written.
        QVERIFY(entry->isVisible());
        QVERIFY(!entry->namingWindow());
        QVERIFY(ReadRecordsTolerant(context_, RecordTable::Surnames).isEmpty());
    }
};

// QTEST_MAIN builds the application and runs the slots. The moc include that follows is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(NamingWindowsTest)
#include "test_naming_windows.moc"
