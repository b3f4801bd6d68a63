// The name analysis, business analysis and look-up windows, driven from the main window as
// a user would: type, click, read what the main window shows and what was recorded.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <memory>

#include "core/birth/bazi.h"
#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "core/numerology/lookups.h"
#include "core/records/records.h"
#include "gui/card/frmCard.h"
#include "gui/kit/birthinput.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordeditor.h"
#include "gui/kit/recordlist.h"
#include "gui/kit/sound.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

// Each test function starts the main window afresh over a new temporary program folder holding the
// reference data, then drives the child windows through their controls and reads back what the
// main window shows and what was saved.
class AnalysisWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiEnvironment> env_;
    // Shared by all test functions; EndMainWindow closes its databases after each one so the next
    // test opens those of its own folder.
    AppContext context_;
    std::unique_ptr<frmMain> main_;

    QWidget* open(WindowKey key) { return test::OpenWindow(*main_, key); }

    // Types text key by key, as a keyboard or an input method delivers it.
    static void type(QWidget* box, const QString& text) {
        // Each character arrives as its own key event with text, so the box's validators and key
        // filters see it; setText, used by analyse, skips them.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    QString mainText() const { return main_->txtmain()->toPlainText(); }

    QString label(const char* name) { return child<QLabel>(main_.get(), name)->text(); }

    bool labelShown(const char* name) { return !child<QLabel>(main_.get(), name)->isHidden(); }

    // Types a full name into the analysis window and presses "确定".
    QPointer<QWidget> analyse(const QString& name, bool compound) {
        QPointer<QWidget> w = open(WindowKey::Analysis);
        child<QLineEdit>(w, "TxtXingM")->setText(name);
        child<QCheckBox>(w, "Checkdf")->setChecked(compound);
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        return w;
    }

    // Reads the saved names table straight from the context, so tests count what was written
    // rather than what the list shows.
    QList<RecordRow> analysed() {
        return ReadRecordsTolerant(context_, RecordTable::AnalysedNames);
    }

private slots:
    void init() {
        // The environment comes first because the main window is built over the program folder and
        // settings file it installs.
        env_ = std::make_unique<test::GuiEnvironment>(true);
        main_ = test::StartMainWindow(context_);
    }

    void cleanup() {
        // The windows and the context's databases are closed before the environment removes the
        // temporary folder they live in.
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void zhangSanEndToEnd() {
        QPointer<QWidget> w = open(WindowKey::Analysis);
        // Opening a child window disables the main window until the child closes; the report area
        // starts empty.
        QVERIFY(!main_->isEnabled());
        QVERIFY(main_->txtmain()->toPlainText().isEmpty());
        type(child<QLineEdit>(w, "TxtXingM"), QStringLiteral("张三"));
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);

        QTRY_VERIFY(w.isNull());  // closed and deleted
        QVERIFY(env_->messages.texts().isEmpty());
        QVERIFY(main_->isEnabled());
        // One click sound is recorded for a single-surname analysis; compoundSurname expects none.
        QCOMPARE(env_->clicks.size(), 1);
        QVERIFY(main_->isGridState());
        // With a single surname its character sits in lblN2 and lblN1 stays hidden;
        // compoundSurname shows lblN1 taking the first character instead.
        QVERIFY(!labelShown("lblN1"));
        QVERIFY(!labelShown("lblN4"));
        QCOMPARE(label("lblN2"), QStringLiteral("张"));
        // The expected numbers agree with one another: 12 is 11 + 1, both 14s are 11 + 3, 4 is 3 +
        // 1, and 2 is 12 + 4 − 14.
        QCOMPARE(label("lblZBh_1"), QStringLiteral("11"));
        QCOMPARE(label("lblZBh_2"), QStringLiteral("3"));
        QCOMPARE(label("lblTgs"), QStringLiteral("12"));
        QCOMPARE(label("lblRgs"), QStringLiteral("14"));
        QCOMPARE(label("lblDgs"), QStringLiteral("4"));
        QCOMPARE(label("lblZgs"), QStringLiteral("14"));
        QCOMPARE(label("lblWgs"), QStringLiteral("2"));
        QCOMPARE(label("lblTgwx"), QStringLiteral("阴木"));
        QCOMPARE(label("lblWgwx"), QStringLiteral("阴木"));

        const QStringList lines = mainText().split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 20);
        // The diagram's lines never wrap (they keep their columns when enlarged); the report's do.
        const QTextDocument* doc = main_->txtmain()->document();
        // Block 6 is a line of the diagram, while the block three from the end lies in the report
        // text.
        QVERIFY(doc->findBlockByNumber(6).blockFormat().nonBreakableLines());
        QVERIFY(!doc->findBlockByNumber(lines.size() - 3).blockFormat().nonBreakableLines());
        QCOMPARE(lines[1], QStringLiteral("张三："));
        // The diagram is compared character for character, spaces included, since its columns
        // carry the layout.
        QCOMPARE(lines[6], QStringLiteral("      外格  2        三3"));
        QCOMPARE(lines[9], QStringLiteral("                               地格 4  阴火"));
        QVERIFY(mainText().contains(QStringLiteral("三才数理(木火火)解说：")));
        QVERIFY(mainText().contains(QStringLiteral("人格数[14]性格为：")));
        // The analysis saved exactly one record.
        QCOMPARE(analysed().size(), 1);

        // A second analysis of the same name writes no second record; the list shows it.
        analyse(QStringLiteral("张三"), false);
        QCOMPARE(analysed().size(), 1);
        // A fresh analysis window lists the single saved record, its id written with six digits.
        QPointer<QWidget> again = open(WindowKey::Analysis);
        auto* list = child<RecordList>(again, "lvqmjl");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("000001"));
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("张三"));
        QVERIFY(list->showGrid());

        // A click copies the name into the box; closing enables the main window.
        child<QLineEdit>(again, "TxtXingM")->clear();
        // The click lands at the centre of the name cell, in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0, 1)).center());
        QCOMPARE(child<QLineEdit>(again, "TxtXingM")->text(), QStringLiteral("张三"));
        QTest::mouseClick(child<QPushButton>(again, "Command1"), Qt::LeftButton);
        QTRY_VERIFY(again.isNull());
        QVERIFY(main_->isEnabled());
    }

    void compoundSurname() {
        // With the compound box ticked the first two characters form the surname.
        QPointer<QWidget> w = analyse(QStringLiteral("诸葛亮"), true);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(env_->clicks.size(), 0);  // no sound on the compound-surname path
        QVERIFY(labelShown("lblN1"));
        QVERIFY(!labelShown("lblN4"));
        QCOMPARE(label("lblN1"), QStringLiteral("诸"));
        QCOMPARE(label("lblN2"), QStringLiteral("葛"));
        // 31 is the sum 16 + 15 of the two surname characters, as
        // savedCompoundSurnameIsAnalysedAsSaved notes.
        QCOMPARE(label("lblTgs"), QStringLiteral("31"));
        QCOMPARE(label("lblWgs"), QStringLiteral("17"));
        QVERIFY(mainText().contains(QStringLiteral("                     葛15")));
    }

    // "名片" draws the typed name and keeps the analysis window open; a refused name draws none.
    void cardOfTheTypedName() {
        QWidget* w = open(WindowKey::Analysis);
        child<QLineEdit>(w, "TxtXingM")->setText(QStringLiteral("诸葛亮"));
        child<QCheckBox>(w, "Checkdf")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(w, "cmdMp"), Qt::LeftButton);
        frmCard* card = test::VisibleWindow<frmCard>();
        QVERIFY(card != nullptr);
        // The card is a separate top-level window, so it is found among the visible windows rather
        // than as a child.
        QCOMPARE(card->card().name, QStringLiteral("诸葛亮"));
        QCOMPARE(card->card().grids[kTianGrid].number, 31);
        QVERIFY(w->isVisible());
        card->close();
        child<QLineEdit>(w, "TxtXingM")->setText(QStringLiteral("张"));
        // A single character is refused, and that refusal is the only message recorded in this
        // test.
        QTest::mouseClick(child<QPushButton>(w, "cmdMp"), Qt::LeftButton);
        QCOMPARE(env_->messages.texts().size(), 1);
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compound");
        QTest::addColumn<QString>("message");
        // Four characters are refused without the compound box and five with it; the same two
        // characters refused here with the box pass without it in zhangSanEndToEnd.
        QTest::newRow("four without compound")
            << QStringLiteral("欧阳娜娜") << false
            << QStringLiteral("最多支持双字名，如果您是复姓，请选中下面的选择框。");
        QTest::newRow("five with compound")
            << QStringLiteral("欧阳娜娜娜") << true << QStringLiteral("请不要超过四个汉字");
        QTest::newRow("two with compound")
            << QStringLiteral("张三") << true << QStringLiteral("请填好姓名");
        QTest::newRow("one") << QStringLiteral("张") << false << QStringLiteral("请填好姓名");
        QTest::newRow("empty") << QString() << false << QStringLiteral("请填好姓名");
        QTest::newRow("latin letter")
            << QStringLiteral("张a三") << false << QStringLiteral("请输入中文");
    }

    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(bool, compound);
        QFETCH(QString, message);
        QPointer<QWidget> w = analyse(name, compound);
        // Each refusal shows its message and leaves the window, the report area and the saved
        // records untouched.
        QCOMPARE(env_->messages.last(), message);
        QVERIFY(!w.isNull());  // stays open with its input
        QCOMPARE(child<QLineEdit>(w, "TxtXingM")->text(), name);
        QVERIFY(mainText().isEmpty());
        QVERIFY(analysed().isEmpty());
    }

    void missingCharacterKeepsTheNameAndWritesNothing() {
        // The given name's character is not in the character table, so the analysis stops with a
        // message naming it.
        QPointer<QWidget> w = analyse(QStringLiteral("张丂"), false);
        QCOMPARE(env_->messages.last(),
                 QStringLiteral("字库中尚无“丂”字，请到作者网站更新字库，或自己添加"));
        // Gives a deferred close time to happen, so the next check would catch a window that
        // closes after the message.
        QTest::qWait(50);
        QVERIFY(!w.isNull() && w->isVisible());  // open with the name, as for a refused one
        QCOMPARE(child<QLineEdit>(w, "TxtXingM")->text(), QStringLiteral("张丂"));
        // The main window stays disabled because the analysis window is still open.
        QVERIFY(!main_->isEnabled());
        QVERIFY(mainText().isEmpty());
        QVERIFY(!main_->isGridState());
        QVERIFY(analysed().isEmpty());
    }

    void failedSaveIsShownAndTheProgramGoesOn() {
        // 4096 bytes of filler make the saved-names file unreadable as a record file before the
        // window first opens.
        QFile broken(NamesavePath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        QPointer<QWidget> w = analyse(QStringLiteral("张三"), false);
        // The list could not be read: asked once, answered "no"; the save failure is shown.
        QCOMPARE(env_->messages.texts().size(), 2);
        // The first of the two messages is the question about the unreadable file, left at its
        // default answer; the last is the failed insert.
        QVERIFY(env_->messages.texts().first().startsWith(
            QStringLiteral("保存的姓名记录没能全部读出")));
        QVERIFY(env_->messages.texts().first().contains(NamesavePath()));
        QVERIFY(env_->messages.last().contains(QStringLiteral("CFileObject::InsertObject")));
        // The analysis itself still reaches the report, and the window stays open with an empty
        // list.
        QVERIFY(!w.isNull());
        QVERIFY(mainText().contains(QStringLiteral("人格数[14]性格为：")));
        QCOMPARE(child<RecordList>(w, "lvqmjl")->rowCount(), 0);
        QCOMPARE(QFileInfo(NamesavePath()).size(), 4096);  // never overwritten without asking
    }

    void damagedRecordsAreSetAsideWhenTheUserAgrees() {
        QFile broken(NamesavePath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'y'));
        broken.close();
        // The answer must be set before opening, since the unreadable file is met when the window
        // fills its list.
        SetQuestionAnswer(true);
        QPointer<QWidget> w = open(WindowKey::Analysis);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("原来的记录文件已另存为")));
        // The damaged file is renamed with a damaged suffix in the program folder, its size
        // unchanged, and a new file takes its place.
        const QStringList aside =
            QDir(ProgramFolder()).entryList({QStringLiteral("namesave.mdb.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QFileInfo(QDir(ProgramFolder()).filePath(aside.first())).size(),
                 4096);  // kept as it was
        w->close();
        QPointer<QWidget> again = analyse(QStringLiteral("张三"), false);
        QTRY_VERIFY(again.isNull());
        QCOMPARE(analysed().size(), 1);  // a new record file took the save
    }

    void savedCompoundSurnameIsAnalysedAsSaved() {
        // The record is saved with the compound box ticked.
        QPointer<QWidget> first = analyse(QStringLiteral("诸葛亮"), true);
        QTRY_VERIFY(first.isNull());
        QVERIFY2(env_->messages.texts().isEmpty(), qPrintable(env_->messages.last()));
        QPointer<QWidget> w = open(WindowKey::Analysis);
        auto* list = child<RecordList>(w, "lvqmjl");
        QCOMPARE(list->rowCount(), 1);
        // Unticking the box before loading the record shows that the saved record, not the box,
        // decides how the surname is split.
        child<QCheckBox>(w, "Checkdf")->setChecked(false);
        const QPoint row = list->visualItemRect(list->item(0, 1)).center();
        // The single click copies the name into the box; the double click runs the analysis and
        // closes the window.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(label("lblTgs"), QStringLiteral("31"));  // 诸 16 + 葛 15, not 诸 + 1
        QCOMPARE(label("lblN1"), QStringLiteral("诸"));
    }

    void lockedMainWindowStaysUnderItsChildAndRefusesToClose() {
        QPointer<QWidget> w = open(WindowKey::Number81);
        // The child window is transient for the main window, so the window system keeps it above
        // its parent.
        QVERIFY(w->windowHandle() && w->windowHandle()->transientParent() == main_->windowHandle());
        QVERIFY(!main_->isEnabled());
        QVERIFY(w->isEnabled());   // the main window's lock does not reach its child
        // close() returns false and the main window stays visible while the child is open.
        QVERIFY(!main_->close());  // refused while the child is at work
        QVERIFY(main_->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);  // Esc closes the look-up window
        QTRY_VERIFY(w.isNull());
        QVERIFY(main_->isEnabled());
    }

    void splitBoxesShowTheSplitOnly() {
        QPointer<QWidget> w = open(WindowKey::Analysis);
        auto* surname = child<QLineEdit>(w, "txtX");
        auto* given = child<QLineEdit>(w, "txtM");
        // The split boxes only display the surname and given name; typed keys do not reach their
        // text.
        QVERIFY(surname->isReadOnly() && given->isReadOnly());
        type(surname, QStringLiteral("王"));
        QVERIFY(surname->text().isEmpty());
        child<QLineEdit>(w, "TxtXingM")->setText(QStringLiteral("诸葛亮"));
        child<QCheckBox>(w, "Checkdf")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        // After a filled name is analysed no message appears, so the read-only split boxes are not
        // taken as empty input.
        QVERIFY(env_->messages.texts().isEmpty());  // never "请填好姓名" for filled boxes
    }

    // A birth given in the window adds its chart after the report; the next analysis, in a
    // fresh window with no birth, writes the name alone again.
    void birthChartGoesIntoTheReport() {
        QPointer<QWidget> w = open(WindowKey::Analysis);
        // The date field stays disabled until the birth box is ticked.
        auto* date = child<QDateTimeEdit>(w, "dtBirth");
        QVERIFY(!child<QCheckBox>(w, "chkBirth")->isChecked());
        QVERIFY(!date->isEnabled());
        child<QCheckBox>(w, "chkBirth")->click();
        QVERIFY(date->isEnabled());
        // Setting the date updates the chart line at once, before any analysis.
        date->setDateTime(QDateTime(QDate(2024, 2, 4), QTime(16, 35), Qt::UTC));
        QCOMPARE(child<QLabel>(w, "lblBaZi")->text(),
                 QStringLiteral("四柱：甲辰 丙寅 戊戌 庚申  日主戊土  缺水"));
        type(child<QLineEdit>(w, "TxtXingM"), QStringLiteral("张三"));
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QVERIFY(env_->messages.texts().isEmpty());
        const QString withBirth = mainText();
        QVERIFY(withBirth.contains(QStringLiteral("人格数[14]性格为：")));
        QVERIFY(withBirth.contains(QStringLiteral("\n八字五行(甲辰 丙寅 戊戌 庚申)：\n")));
        QVERIFY(
            withBirth.contains(QStringLiteral("\n水：人格、地格、总格都不属水，姓名没有补上\n")));
        QVERIFY(withBirth.contains(kTraditionNote));
        // The chart section comes after the name report.
        QVERIFY(withBirth.indexOf(QStringLiteral("八字五行")) >
                withBirth.indexOf(QStringLiteral("人格数[14]性格为：")));

        // A new analysis window opens without a birth, so this report has no chart section.
        QPointer<QWidget> again = analyse(QStringLiteral("张三"), false);
        QTRY_VERIFY(again.isNull());
        QVERIFY(!mainText().contains(QStringLiteral("八字")));
        // The name-alone report, minus its last character, is a prefix of the earlier one, so the
        // chart section was purely appended.
        QVERIFY(withBirth.startsWith(mainText().chopped(1)));  // the same text, up to the section
    }

    // A year typed outside 1900–2100 never becomes the field's value (its last digit is
    // refused); the line under it says at once what is wanted, and OK refuses with that text
    // instead of analysing with the date the field held before.
    void birthOutOfRangeIsRefused() {
        QPointer<QWidget> w = open(WindowKey::Analysis);
        child<QCheckBox>(w, "chkBirth")->click();
        auto* date = child<QDateTimeEdit>(w, "dtBirth");
        date->setDateTime(QDateTime(QDate(1990, 6, 15), QTime(8, 30), Qt::UTC));
        date->setFocus();
        // With the year section selected, typing replaces the year; the last digit of 1899 is
        // refused, so the text no longer starts with the old year 1990.
        date->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(date, QStringLiteral("1899"));
        QVERIFY2(!date->text().startsWith(QStringLiteral("1990")), qPrintable(date->text()));
        // The line under the field shows the allowed range at once, and the box reports the same
        // text with no chart.
        const QString shown = child<QLabel>(w, "lblBaZi")->text();
        QVERIFY2(shown.contains(QStringLiteral("1900-01-01 至 2100-12-31")), qPrintable(shown));
        auto* box = child<BirthInputBox>(w, "BirthInputBox");
        QCOMPARE(box->message(), shown);
        QVERIFY(!box->chart());
        child<QLineEdit>(w, "TxtXingM")->setText(QStringLiteral("张三"));
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        // OK refuses with exactly that text as its only message; nothing is written and no click
        // sound is recorded.
        QCOMPARE(env_->messages.texts(), QStringList{shown});
        QVERIFY(!w.isNull());
        QVERIFY(mainText().isEmpty());
        QVERIFY(analysed().isEmpty());
        QVERIFY(env_->clicks.isEmpty());

        // Unticking the box takes the birth away: the name is analysed alone.
        child<QCheckBox>(w, "chkBirth")->click();
        // Unticking removes the birth, so the range message goes and the name is analysed alone.
        QVERIFY(child<QLabel>(w, "lblBaZi")->text() != kBirthRangeMessage);
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QVERIFY(mainText().contains(QStringLiteral("人格数[14]性格为：")));
        QVERIFY(!mainText().contains(QStringLiteral("八字")));
    }

    // A click into the year and typing sets the year, as it does the other parts; the
    // calendar speaks Chinese whatever the system's language.
    void birthDateTakesTypingAndTheCalendarIsChinese() {
        const QLocale system;
        // The default locale is English while the window is built and restored right after, so the
        // calendar's Chinese cannot come from the default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QPointer<QWidget> w = open(WindowKey::Analysis);
        QLocale::setDefault(system);
        // The window must be active for the clicks and keys below to reach the field.
        QVERIFY(QTest::qWaitForWindowActive(w));
        child<QCheckBox>(w, "chkBirth")->click();
        auto* date = child<QDateTimeEdit>(w, "dtBirth");
        date->setDateTime(QDateTime(QDate(1990, 6, 15), QTime(8, 30), Qt::UTC));
        auto* text = date->findChild<QLineEdit*>();
        QVERIFY(text);
        struct Part {
            int at;  // a character of the part clicked: yyyy-MM-dd HH:mm
            QString typed;
            QDateTime expected;
        };
        // Indices in yyyy-MM-dd HH:mm: 2 falls in the year (0–3), 9 in the day (8–9) and 15 in the
        // minutes (14–15); each expected value keeps the parts set before it.
        const Part parts[] = {
            {2, QStringLiteral("2024"), QDateTime(QDate(2024, 6, 15), QTime(8, 30), Qt::UTC)},
            {9, QStringLiteral("03"), QDateTime(QDate(2024, 6, 3), QTime(8, 30), Qt::UTC)},
            {15, QStringLiteral("45"), QDateTime(QDate(2024, 6, 3), QTime(8, 45), Qt::UTC)},
        };
        for (const Part& p : parts) {
            const QFontMetrics metrics(text->font());
            // The x position is the pixel width of the text up to that character plus 4, which
            // lands inside the character; y is the middle of the line.
            const int x = metrics.horizontalAdvance(text->text().left(p.at)) + 4;
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
            // Lets the field select the section under the click before the keys arrive.
            QCoreApplication::processEvents();
            QTest::keyClicks(date, p.typed);
            QCOMPARE(date->dateTime(), p.expected);
        }
        QCOMPARE(date->calendarWidget()->locale().language(), QLocale::Chinese);
        // Day 1 is Monday; its short name must match the Chinese locale's.
        QCOMPARE(date->calendarWidget()->locale().dayName(1, QLocale::ShortFormat),
                 QLocale(QLocale::Chinese, QLocale::China).dayName(1, QLocale::ShortFormat));
    }

    // The birth box as another window uses it: what is set comes back, with its chart.
    void birthInputBoxGivesWhatWasSet() {
        BirthInputBox box;
        QSignalSpy changed(&box, &BirthInputBox::changed);
        QVERIFY(!box.value() && !box.chart() && box.message().isEmpty());
        BirthInput in;
        in.date = QDate(2024, 2, 10);
        in.time = QTime(23, 10);
        // 330 minutes is 5 h 30 min, which the zone box shows as UTC+5:30.
        in.zoneMinutes = 330;
        in.longitude = 77.25;
        in.dayChange = DayChange::At23;
        box.setValue(in);
        // setValue announces the change through the changed signal.
        QVERIFY(changed.count() >= 1);
        const std::optional<BirthInput> back = box.value();
        QVERIFY(back);
        QCOMPARE(back->date, in.date);
        QCOMPARE(back->time, in.time);
        QCOMPARE(back->zoneMinutes, 330);
        QCOMPARE(child<QComboBox>(&box, "cboZone")->currentText(), QStringLiteral("UTC+5:30"));
        QVERIFY(back->longitude && qFuzzyCompare(*back->longitude, 77.25));
        QVERIFY(back->dayChange == DayChange::At23);
        QVERIFY(box.chart());
        // The box's chart equals one computed directly from the same input.
        QCOMPARE(box.chart()->pillars, ComputeBaZi(in).pillars);
        QVERIFY(child<QDoubleSpinBox>(&box, "spnLongitude")->isEnabled());

        // Setting no value clears value and chart, and disables the longitude field again.
        box.setValue(std::nullopt);
        QVERIFY(!box.value() && !box.chart());
        QVERIFY(!child<QDoubleSpinBox>(&box, "spnLongitude")->isEnabled());

        // Every button, label, spin box and combo box in the box's own window, other than Qt's
        // internal qt_ ones, must carry an object name and an accessible name.
        for (QWidget* w : box.findChildren<QWidget*>()) {
            if (w->window() != box.window()) {
                continue;  // inside the calendar pop-up, a window of Qt's own
            }
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                                 qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
            if (control && !w->objectName().startsWith(QStringLiteral("qt_"))) {
                QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    void numberFilter() {
        QPointer<QWidget> w = open(WindowKey::Number81);
        auto* box = child<QLineEdit>(w, "txts");
        // The letter is refused with a message and the digit kept.
        type(box, QStringLiteral("8a"));
        QCOMPARE(env_->messages.last(), QStringLiteral("请您输入数字"));
        QCOMPARE(box->text(), QStringLiteral("8"));
        type(box, QStringLiteral("1.23456789"));
        // Typing stops at kNumberBoxMaxLength characters; the ones after are refused.
        QCOMPARE(box->text().size(), kNumberBoxMaxLength);  // the ninth character was refused
    }

    void eightyOneNumbers() {
        // Runs once with the personal table and once with the business one; each fresh window
        // starts on Option1.
        for (const bool business : {false, true}) {
            QPointer<QWidget> w = open(WindowKey::Number81);
            QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
            child<QRadioButton>(w, business ? "Option2" : "Option1")->setChecked(true);
            // 82 is shown with the meaning of number 2 from the chosen table, so the expected text
            // is built from that row rather than written out.
            type(child<QLineEdit>(w, "txts"), QStringLiteral("82"));
            QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
            QTRY_VERIFY(w.isNull());
            Database db = OpenTextlib();
            const ReferenceTables tables(db);
            const auto row2 = LookUpNumberMeaning(
                tables, 2, business ? NumberTable::Business : NumberTable::Personal);
            QCOMPARE(mainText(), QStringLiteral("数[2]意义为：\n\n") + *row2 + QLatin1Char('\n'));
        }
        QVERIFY(main_->isEnabled());
    }

    void emptyBoxAndNumberWithoutRow() {
        QPointer<QWidget> w = open(WindowKey::Number81);
        // Each refusal below leaves a message and the window open: empty input, a lone decimal
        // point, zero, a ninth digit; full-width digits are accepted.
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("数据没填全？！"));
        type(child<QLineEdit>(w, "txts"), QStringLiteral("."));
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("请输入整数，不要带小数点"));
        // 0 is out of range; a ninth digit is refused, not cut off; full-width digits count.
        auto* box = child<QLineEdit>(w, "txts");
        box->clear();
        type(box, QStringLiteral("0"));
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("请输入大于零的数"));
        box->clear();
        type(box, QStringLiteral("123456789"));
        // Of 123456789 the first eight digits are kept and the ninth refused with a message.
        QCOMPARE(box->text(), QStringLiteral("12345678"));
        QCOMPARE(env_->messages.last(), QStringLiteral("数字最多八位"));
        box->clear();
        type(box, QStringLiteral("２４"));
        // Full-width digits are taken as their ASCII equivalents.
        QCOMPARE(box->text(), QStringLiteral("24"));
        QVERIFY(!w.isNull());
        QVERIFY(mainText().isEmpty());
    }

    void threeTalentsAndPairing() {
        QPointer<QWidget> cai = open(WindowKey::ThreeTalent);
        // 12, 14 and 4 are the grid numbers of the single-surname example, and give the same 木火火
        // as its report.
        type(child<QLineEdit>(cai, "txtT"), QStringLiteral("12"));
        type(child<QLineEdit>(cai, "txtR"), QStringLiteral("14"));
        type(child<QLineEdit>(cai, "txtD"), QStringLiteral("4"));
        QTest::mouseClick(child<QPushButton>(cai, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(cai.isNull());
        QVERIFY(mainText().startsWith(
            QStringLiteral("天、人、地[12、14、4]五行为[木火火]  ...意义为：\n\n")));

        QPointer<QWidget> rw = open(WindowKey::Pairing);
        type(child<QLineEdit>(rw, "txtR"), QStringLiteral("23"));
        type(child<QLineEdit>(rw, "txtW"), QStringLiteral("10"));
        QTest::mouseClick(child<QPushButton>(rw, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(rw.isNull());
        Database db = OpenTextlib();
        // The expected pairing text for 人格 23 and 外格 10 is read from the renandwai row with rens 3
        // and wais 10, so the test expects 23 to be looked up under 3.
        Statement st = db.prepare("SELECT rwgeshu FROM renandwai WHERE rens = 3 AND wais = 10");
        QVERIFY(st.next());
        QVERIFY(mainText().startsWith(QStringLiteral("人格、外格搭配[") + st.text("rwgeshu") +
                                      QStringLiteral("]\n\n解释为：\n\n")));
        // One click sound per look-up window, two in all.
        QCOMPARE(env_->clicks.size(), 2);
    }

    void businessName() {
        QPointer<QWidget> w = open(WindowKey::Business);
        // OK with the name box empty refuses with a message.
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("数据没填全？！"));
        child<QLineEdit>(w, "txtGs")->setText(QStringLiteral("华为丂"));
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(),
                 QStringLiteral("字库中尚无“丂”字，请到作者网站更新字库，或自己添加!"));
        // The message for the missing character ends in '!', and the window stays open with an
        // empty report.
        QVERIFY(!w.isNull());
        QVERIFY(mainText().isEmpty());
        child<QLineEdit>(w, "txtGs")->setText(QStringLiteral("华为技术"));
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        // An accepted name is reported with its number, 45 here.
        QVERIFY(mainText().startsWith(QStringLiteral("华为技术：\n\n数[45]意义为：\n\n")));
    }

    void sortingStaysOnAcrossRefills() {
        for (const char* name : {"王五", "李四", "张三"}) {
            // Saved in this order, the list first shows the rows as saved, 王五 on top.
            SaveAnalysedName(context_, QString::fromUtf8(name));
        }
        QPointer<QWidget> w = open(WindowKey::Analysis);
        auto* list = child<RecordList>(w, "lvqmjl");
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("王五"));
        // Clicks 5 pixels into the header of column 1, the name column, which sorts it.
        QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QStringList sorted;
        for (int r = 0; r < list->rowCount(); ++r) {
            sorted << list->item(r, 1)->text();
        }
        // By reading: li, wang, zhang (not by code point: 张 李 王).
        const QStringList expected = {QStringLiteral("李四"), QStringLiteral("王五"),
                                      QStringLiteral("张三")};
        QCOMPARE(sorted, expected);
        // Refilling the list keeps the sort column and order.
        list->populate();
        QCOMPARE(list->item(0, 1)->text(), expected.first());
    }

    void deleteTheLastRowAndMenuOnEmptySpace() {
        SaveAnalysedName(context_, QStringLiteral("张三"));
        QPointer<QWidget> w = open(WindowKey::Analysis);
        auto* list = child<RecordList>(w, "lvqmjl");
        auto* del = list->popupMenu()->findChild<QAction*>(QStringLiteral("mnuDeleteFile"));
        auto* edit = list->popupMenu()->findChild<QAction*>(QStringLiteral("mnubij"));
        QVERIFY(del && edit);

        // A right click on empty space disables the record items.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          QPoint(10, list->viewport()->height() - 5));
        // The click above, 5 pixels from the viewport's bottom edge, lies below the only row.
        QVERIFY(!del->isEnabled());
        QVERIFY(!edit->isEnabled());
        // The menu is closed before its actions are triggered directly.
        list->popupMenu()->close();

        const QPoint onRow = list->visualItemRect(list->item(0, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onRow);
        QVERIFY(del->isEnabled());
        list->popupMenu()->close();
        // Triggered with the default answer; the question names the record.
        del->trigger();  // asked first; the default answer keeps the record
        QCOMPARE(env_->messages.last(), QStringLiteral("确实要删除“张三”这条记录吗？"));
        QCOMPARE(analysed().size(), 1);
        SetQuestionAnswer(true);
        del->trigger();
        // Once the last row is gone the list keeps its five columns.
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->columnCount(), 5);
        QVERIFY(analysed().isEmpty());
    }

    void editorWritesToTheRecordItLoaded() {
        SaveAnalysedName(context_, QStringLiteral("张三"));
        SaveAnalysedName(context_, QStringLiteral("李四"));
        QPointer<QWidget> w = open(WindowKey::Analysis);
        auto* list = child<RecordList>(w, "lvqmjl");
        // The editor loads the record of the row selected when it opens.
        list->selectRow(0);
        list->popupMenu()->findChild<QAction*>(QStringLiteral("mnubij"))->trigger();
        frmfxbj* editor = nullptr;
        // The last frmfxbj among the top-level windows is taken as the editor just opened.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<frmfxbj*>(top)) {
                editor = e;
            }
        }
        QVERIFY(editor);
        QPointer<frmfxbj> guard(editor);
        QCOMPARE(child<QLineEdit>(editor, "text1_0")->text(), QStringLiteral("张三"));
        // Moving the selection checks that saving goes to the loaded record, not the selected one.
        list->selectRow(1);  // the selection moves meanwhile

        child<QLineEdit>(editor, "Text3")->setText(QStringLiteral("不是时间"));
        // An invalid time is refused; the editor stays open and the record is unchanged.
        QTest::mouseClick(child<QPushButton>(editor, "cmdok"), Qt::LeftButton);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("时间格式不对")));
        QVERIFY(!guard.isNull());
        QCOMPARE(analysed()[0].name, QStringLiteral("张三"));

        child<QLineEdit>(editor, "text1_0")->setText(QStringLiteral("张三丰"));
        child<QLineEdit>(editor, "Text3")->setText(QStringLiteral("2026/12/1 8:00:00"));
        QTest::mouseClick(child<QPushButton>(editor, "cmdok"), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        // Row 0 holds the edit and row 1 is untouched, and the list shows the change without being
        // reopened.
        const QList<RecordRow> rows = analysed();
        QCOMPARE(rows[0].name, QStringLiteral("张三丰"));
        QCOMPARE(rows[0].time, QStringLiteral("2026/12/1 8:00:00"));
        QCOMPARE(list->item(0, 1)->text(),
                 QStringLiteral("张三丰"));  // the list shows the edit at once
        QCOMPARE(rows[1].name, QStringLiteral("李四"));
    }
};

QTEST_MAIN(AnalysisWindowsTest)
#include "test_analysis_windows.moc"
