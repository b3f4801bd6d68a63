// The output document through the main window: open, save, print with its counters,
// find and replace, zoom, the file dialog rules and the meaning zoom window.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "gui/document/frmfind.h"
#include "gui/kit/FrmXSzy.h"
#include "gui/kit/filedialog.h"
#include "gui/kit/print.h"
#include "gui/kit/settings.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/windows.h"
#include "guienv.h"

using namespace veyra;

namespace {

// Looks up the main window's action by object name and fires it as a menu choice would; the name
// must match an existing action exactly, because the found pointer is used directly.
void trigger(frmMain& main, const char* item) {
    main.findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

// Every character's point size and family, as a set of distinct values.
QSet<QString> fontsOf(QTextEdit* box) {
    QSet<QString> fonts;
    // Walks every block and every fragment in it, so a single fragment left at another size or
    // family adds a second entry and makes a one-element comparison fail.
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Each key is the joined family list, a space, then the point size, e.g. "宋体 16.5"; a
            // fragment with no explicit size reports 0 from fontPointSize.
            fonts.insert(QStringLiteral("%1 %2")
                             .arg(f.fontFamilies().toStringList().join(","))
                             .arg(f.fontPointSize()));
        }
    }
    return fonts;
}

// Scripted printer dialog: prints to a PDF file and answers as told.
struct PrinterScript {
    // Defaults to accepting a whole-document print; the first field decides acceptance and the
    // second picks printing only the selection, as the cancel and selection cases below use them.
    PrintChoice answer{true, false};
    QString pdf;
    // Number of times the hook ran, that is, how often the print dialog would have been shown.
    int asked = 0;
    // Whether the print code offered a selection to the dialog on its last call.
    bool sawSelection = false;
    PrinterScript(const QString& pdfPath, PrintChoice choice) : answer(choice), pdf(pdfPath) {
        // Installs a global hook for the print dialog; the lambda captures this, so the script
        // must outlive every print made while it is installed. Each answer sends the printer's
        // output to a PDF file so the result can be checked by its size.
        SetPrintDialogHook([this](QPrinter& printer, bool hasSelection) {
            ++asked;
            sawSelection = hasSelection;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return answer;
        });
    }
    // Removing the hook means no later print reaches a destroyed script.
    ~PrinterScript() { SetPrintDialogHook(nullptr); }
};

}  // namespace

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a new environment and a new main window with every window
    // registered, so messages and open windows from one function do not reach the next; the
    // counter test below expects to start at zero.
    void init() {
        env_ = std::make_unique<test::GuiEnvironment>();
        main_ = std::make_unique<frmMain>(context_);
        RegisterWindows(*main_);
        main_->show();
    }
    // The main window is closed and destroyed before the environment it was created under is torn
    // down.
    void cleanup() {
        main_->close();
        main_.reset();
        env_.reset();
    }

    void saveThenReopenKeepsTextAndFormat() {
        QTextEdit* txt = main_->txtmain();
        txt->setPlainText(QStringLiteral("张三：\n天格数(12)解说 Tiange"));
        // The first two characters are made bold, so the round trip must keep character formatting
        // and not only the text.
        QTextCursor bold(txt->document());
        bold.setPosition(0);
        bold.setPosition(2, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        bold.mergeCharFormat(f);

        const QString path = env_->file("report.rtf");
        // SetNextFileName queues the name the next file dialog returns, so the save and the open
        // below run without user input.
        SetNextFileName(path);
        trigger(*main_, "mnuSave");
        QVERIFY(QFile::exists(path));
        // A save that succeeds shows no message at all.
        QVERIFY(env_->messages.texts().isEmpty());

        // Replacing the text first proves that the later comparison comes from the file and not
        // from what was left in the box.
        txt->setPlainText("something else");
        SetNextFileName(path);
        trigger(*main_, "MNUOPen");
        QCOMPARE(txt->toPlainText(), QStringLiteral("张三：\n天格数(12)解说 Tiange"));
        QTextCursor at(txt->document());
        // A cursor's char format is that of the character before it, so position 1 reads the first
        // character, inside the bold range 0 to 2, while position 4 lies after that range.
        at.setPosition(1);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        at.setPosition(4);
        QCOMPARE(at.charFormat().fontWeight() == int(QFont::Bold), false);
        QVERIFY(env_->messages.texts().isEmpty());
    }

    void openFailuresLeaveTheDocumentUnchanged_data() {
        // Each row writes a file content (or none), picks how the dialog answers and names the
        // message prefix expected; an empty message means that no message may appear.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("answer");  // "file", "cancel", "missing", "work database"
        QTest::addColumn<QString>("message");
        QTest::newRow("not rich text") << QByteArray("plain words, no rtf") << "file"
                                       << "无法打开文件";
        QTest::newRow("broken rtf") << QByteArray("{\\rtf1\\ansi{") << "file"
                                    << "无法打开文件";
        QTest::newRow("cancel") << QByteArray() << "cancel"
                                << "";
        QTest::newRow("missing file") << QByteArray() << "missing"
                                      << "无法打开文件";
        QTest::newRow("work database") << QByteArray("{\\rtf1 x}") << "work database"
                                       << "请不要导入这一目录下的文件,";
    }
    void openFailuresLeaveTheDocumentUnchanged() {
        QFETCH(QByteArray, content);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        main_->txtmain()->setPlainText("原来的内容");
        QString path = env_->file("in.rtf");
        // This row first creates the folder under the program folder and then points the dialog at
        // the work database path, so the refusal is tested on that exact location.
        if (answer == "work database") {
            QDir(ProgramFolder()).mkpath("nefilse");
            path = WorkDatabasePath();
        }
        // Empty content writes no file, which is how the "missing" row opens a path that does not
        // exist.
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // An empty name is the queued answer that stands for a cancelled dialog.
        SetNextFileName(answer == "cancel" ? QString() : path);
        trigger(*main_, "MNUOPen");
        // Every row, including the refused ones, must leave the previous text untouched.
        QCOMPARE(main_->txtmain()->toPlainText(), QStringLiteral("原来的内容"));
        if (message.isEmpty()) {
            QVERIFY(env_->messages.texts().isEmpty());
        } else {
            // Exactly one message is shown, it begins with the row's prefix and carries the title
            // "Veyra"; the full text is printed if the prefix check fails.
            QCOMPARE(env_->messages.texts().size(), 1);
            QVERIFY2(env_->messages.last().startsWith(message), qPrintable(env_->messages.last()));
            QCOMPARE(env_->messages.titles().last(), QStringLiteral("Veyra"));
        }
    }

    void filesOfWordProcessorsOpen_data() {
        QTest::addColumn<QString>("fixture");
        for (const char* name :
             {"libreoffice-odt.rtf", "libreoffice-html.rtf", "pandoc-markdown.rtf"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void filesOfWordProcessorsOpen() {
        QFETCH(QString, fixture);
        // QFINDTESTDATA returns an empty string when the fixture is not found, and the next check
        // turns that into a failure that names the fixture.
        const QString path = QFINDTESTDATA("../data/rtf/" + fixture);
        QVERIFY2(!path.isEmpty(), qPrintable(fixture));
        SetNextFileName(path);
        trigger(*main_, "MNUOPen");
        QVERIFY(env_->messages.texts().isEmpty());
        const QString text = main_->txtmain()->toPlainText();
        // The text is printed on failure, so a conversion that loses or splits these characters
        // can be seen.
        QVERIFY2(text.contains(QStringLiteral("张三：天格数(12)解说")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("福寿双全")));
    }

    void failedSaveIsReported() {
        main_->txtmain()->setPlainText("内容");
        // The folder does not exist, so the write fails and exactly one message beginning with the
        // save-failure prefix is expected.
        SetNextFileName(env_->file("no-such-folder/out.rtf"));
        trigger(*main_, "mnuSave");
        QCOMPARE(env_->messages.texts().size(), 1);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("无法保存文件")));
    }

    void saveDialogAsksBeforeOverwriting() {
        // The real dialog: a save dialog that confirms overwriting, starting in the program folder.
        bool checked = false;
        // No file name is queued, so the real dialog opens modally. The zero-delay timer fires
        // inside the dialog's own event loop, checks the dialog and rejects it so that trigger can
        // return.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("保存"));
            // Both sides are made canonical, so a link or a differently spelled path to the
            // program folder still compares equal.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                     QDir(ProgramFolder()).canonicalPath());
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("rtf (*.rtf)")});
            checked = true;
            dialog->reject();
        });
        main_->txtmain()->setPlainText("内容");
        trigger(*main_, "mnuSave");
        // checked guards against the timer never running, in which case none of its checks would
        // have happened.
        QVERIFY(checked);
        // Rejecting the dialog cancels the save without any message.
        QVERIFY(env_->messages.texts().isEmpty());
    }

    void nameFiltersFromDialogFilterTexts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Entries are read as description|pattern pairs. A ";" inside a pattern becomes a space
        // and the pairs are joined by ";;", so "a|*.a|b|*.b;*.c" gives "a (*.a);;b (*.b *.c)", and
        // trailing NUL characters are dropped.
        QTest::newRow("rtf with NULs")
            << QStringLiteral("rtf|*.rtf") + QChar(0) + QChar(0) << "rtf (*.rtf)";
        // An empty filter text yields the jpg filter rather than an empty list.
        QTest::newRow("empty is jpg") << ""
                                      << "Jpg (*.jpg)";
        QTest::newRow("two entries") << "a|*.a|b|*.b;*.c"
                                     << "a (*.a);;b (*.b *.c)";
    }
    void nameFiltersFromDialogFilterTexts() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtNameFilter(filter), expected);
    }

    // One sequence walks the main-document counter step by step: an empty document is refused, two
    // prints are accepted, one is cancelled, one prints an empty selection and one prints a real
    // selection, ending at 4.
    void printingCountsTheMainWindow() {
        QTextEdit* txt = main_->txtmain();
        const QString pdf = env_->file("out.pdf");
        {
            PrinterScript printer(pdf, {true, false});
            // With an empty document the dialog is never asked and a message is shown instead.
            trigger(*main_, "MNUpR");  // empty document: nothing to print
            QCOMPARE(printer.asked, 0);
            QCOMPARE(env_->messages.last(), QStringLiteral("没有可打印的内容"));

            txt->setPlainText(QStringLiteral("张三：天格 12 阴木"));
            trigger(*main_, "MNUpR");
            QCOMPARE(printer.asked, 1);
            QVERIFY(!printer.sawSelection);
            // More than 1000 bytes is taken as a PDF that holds page content and not just an empty
            // file.
            QVERIFY(QFileInfo(pdf).size() > 1000);
            // The counter is stored as a decimal string setting, here "1" after the first accepted
            // print.
            QCOMPARE(GetSetting(kMainPrintCounter), QStringLiteral("1"));
            trigger(*main_, "MNUpR");
            QCOMPARE(GetCounter(kMainPrintCounter), 2);
        }
        {
            PrinterScript cancelled(env_->file("cancelled.pdf"), {false, false});
            trigger(*main_, "MNUpR");
            QCOMPARE(cancelled.asked, 1);
            // A cancelled dialog writes no file and leaves the counter at 2.
            QVERIFY(!QFile::exists(env_->file("cancelled.pdf")));
            QCOMPARE(GetCounter(kMainPrintCounter), 2);
        }
        {
            // "selection" chosen with nothing selected: nothing printed, still counted.
            PrinterScript selection(env_->file("nothing.pdf"), {true, true});
            trigger(*main_, "MNUpR");
            QVERIFY(!QFile::exists(env_->file("nothing.pdf")));
            QCOMPARE(GetCounter(kMainPrintCounter), 3);
        }
        {
            // Selecting the first two characters and handing that cursor to the box makes the
            // dialog see a selection; this print brings the counter to 4.
            QTextCursor cursor(txt->document());
            cursor.setPosition(0);
            cursor.setPosition(2, QTextCursor::KeepAnchor);
            txt->setTextCursor(cursor);
            PrinterScript selection(env_->file("part.pdf"), {true, true});
            trigger(*main_, "MNUpR");
            QVERIFY(selection.sawSelection);
            QVERIFY(QFileInfo(env_->file("part.pdf")).size() > 1000);
            QCOMPARE(GetCounter(kMainPrintCounter), 4);
        }
    }

    void printsCountUnderTheCounterTheyAreGiven_data() {
        // Each row gives the counter passed in and the value expected afterwards in each of the
        // three counter settings; only the counter given rises, and a cancel leaves all three at
        // zero.
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("lookup");
        QTest::addColumn<int>("naming");
        QTest::newRow("main document") << int(PrintCounter::MainDocument) << true << 1 << 0 << 0;
        QTest::newRow("look-up window")
            << int(PrintCounter::CharacterLookup) << true << 0 << 1 << 0;
        QTest::newRow("naming window") << int(PrintCounter::Naming) << true << 0 << 0 << 1;
        QTest::newRow("cancelled counts nothing")
            << int(PrintCounter::Naming) << false << 0 << 0 << 0;
    }
    void printsCountUnderTheCounterTheyAreGiven() {
        QFETCH(int, counter);
        QFETCH(bool, accepted);
        QFETCH(int, main);
        QFETCH(int, lookup);
        QFETCH(int, naming);
        // The printed text does not decide the counter, even when it equals txtmain's.
        main_->txtmain()->setPlainText("同文");
        // A separate parent window and text box play the part of a secondary window's printout.
        QWidget window;
        auto* copy = new QTextEdit(&window);
        copy->setPlainText("同文");
        PrinterScript printer(env_->file("copy.pdf"), {accepted, false});
        PrintRichText(&window, copy, static_cast<PrintCounter>(counter));
        QCOMPARE(GetCounter(kMainPrintCounter), main);
        QCOMPARE(GetCounter(kLookupPrintCounter), lookup);
        QCOMPARE(GetCounter(kNamingPrintCounter), naming);
    }

    void countersReadMissingAndJunkAsZero() {
        // A missing setting reads 0, text that is not a number also reads 0, and incrementing from
        // that junk writes "1".
        QCOMPARE(GetCounter(kLookupPrintCounter), 0);
        SaveSetting(kLookupPrintCounter, "abc");
        QCOMPARE(GetCounter(kLookupPrintCounter), 0);
        IncrementCounter(kLookupPrintCounter);
        QCOMPARE(GetSetting(kLookupPrintCounter), QStringLiteral("1"));
    }

    void zoomThreeTimesThenRestore() {
        QTextEdit* txt = main_->txtmain();
        txt->setPlainText(QStringLiteral("天格 12\n人格 14"));
        // Three steps reach 16.5 and one step from the restored 9 reaches 11, so the expected
        // values fit a step of 2 points from the 10.5 default font; every fragment must share one
        // size and family.
        for (int i = 0; i < 3; ++i)
            trigger(*main_, "MNUFDWB");
        QCOMPARE(fontsOf(txt), QSet<QString>{QStringLiteral("宋体 16.5")});
        // Zooming resizes all of the text without leaving it selected.
        QVERIFY(!txt->textCursor().hasSelection());
        trigger(*main_, "MNUHUANY");
        QCOMPARE(fontsOf(txt), QSet<QString>{QStringLiteral("宋体 9")});
        main_->findChild<QToolButton*>("FlatBttn_14")->click();
        QCOMPARE(fontsOf(txt), QSet<QString>{QStringLiteral("宋体 11")});
    }

    void findReplaceAndWrapAround() {
        QTextEdit* txt = main_->txtmain();
        // Character offsets: 五 at 0 and 格 at 1, then "abc" at 3, "ABC" at 9 and "abc" at 13, which
        // are the starts expected below.
        txt->setPlainText(QStringLiteral("五格 abc 与 ABC，abc"));
        trigger(*main_, "mnuCz");
        QPointer<QWidget> find = main_->openWindow(WindowKey::Find);
        QVERIFY(find && find->isVisible());
        QVERIFY(find->windowFlags() & Qt::WindowStaysOnTopHint);
        // The find window is opened twice; the second open must bring back the same window and not
        // make a second one.
        trigger(*main_, "mnuCz");  // the same window again
        QCOMPARE(main_->openWindow(WindowKey::Find), find.data());

        auto* text1 = find->findChild<QLineEdit*>("text1");
        auto* text2 = find->findChild<QLineEdit*>("Text2");
        auto* check1 = find->findChild<QCheckBox*>("Check1");
        auto* next = find->findChild<QPushButton*>("Command1");
        auto* replace = find->findChild<QPushButton*>("Command3");
        // Matching starts case-insensitive, so "ABC" at 9 is the second hit.
        QVERIFY(!check1->isChecked());
        auto selection = [&] {
            const QTextCursor c = txt->textCursor();
            return QPair<int, QString>(c.selectionStart(), c.selectedText());
        };

        QTest::keyClicks(text1, "abc");
        const QList<QPair<int, QString>> expected = {{3, "abc"}, {9, "ABC"}, {13, "abc"}};
        for (const auto& e : expected) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(selection(), e);
        }
        // A fourth click finds nothing past 13, shows the not-found message and resets the stored
        // position to 0, so the next click wraps to the first hit.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("未找到搜索文本？！"));
        QCOMPARE(static_cast<frmfind*>(find.data())->lastFoundPosition(), 0);
        QTest::mouseClick(next, Qt::LeftButton);  // starts again at the beginning
        QCOMPARE(selection(), expected.first());

        // The click lands 6 pixels from the left edge so that it hits the box rather than the
        // middle of its label.
        QTest::mouseClick(check1, Qt::LeftButton, {},
                          QPoint(6, check1->height() / 2));  // exact: ABC no longer matches
        QTest::mouseClick(next, Qt::LeftButton);
        // From the selection at 3, the next exact match skips "ABC" and lands at 13.
        QCOMPARE(selection(), (QPair<int, QString>(13, "abc")));

        // Types one character into the replacement box through a key event that carries its text.
        QTest::sendKeyEvent(QTest::Click, text2, Qt::Key_unknown, QStringLiteral("名"),
                            Qt::NoModifier);
        QTest::mouseClick(replace, Qt::LeftButton);  // replaces, then finds next: none after
        QCOMPARE(txt->toPlainText(), QStringLiteral("五格 abc 与 ABC，名"));
        QCOMPARE(env_->messages.last(), QStringLiteral("未找到搜索文本？！"));
        env_->messages.clear();
        // After the failed search, the next click starts at 0 again and selects "abc" at 3;
        // replacing it leaves only "ABC", which exact matching cannot find.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(selection(), (QPair<int, QString>(3, "abc")));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(txt->toPlainText(), QStringLiteral("五格 名 与 ABC，名"));
        QCOMPARE(env_->messages.last(), QStringLiteral("未找到搜索文本？！"));

        // Command2 closes the find window; the QPointer turns null once the window is deleted,
        // which QTRY waits for.
        QTest::mouseClick(find->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QTRY_VERIFY(find.isNull());
    }

    void findStartsAgainWhenTheDocumentChanges() {
        QTextEdit* txt = main_->txtmain();
        txt->setPlainText(QStringLiteral("前言很长很长很长 五格 在后面"));
        trigger(*main_, "mnuCz");
        QPointer<QWidget> find = main_->openWindow(WindowKey::Find);
        find->findChild<QLineEdit*>("text1")->setText(QStringLiteral("五格"));
        QTest::mouseClick(find->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // The match starts at offset 9, after eight characters and a space, so lastFoundPosition
        // holds one past the match start.
        QCOMPARE(static_cast<frmfind*>(find.data())->lastFoundPosition(), 10);
        // The stored position 10 now lies beyond the two-character text, yet the next search must
        // still find the word from the start without any message.
        txt->setPlainText(QStringLiteral("五格"));  // a new, shorter document
        QTest::mouseClick(find->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(env_->messages.texts().isEmpty());
        QCOMPARE(txt->textCursor().selectedText(), QStringLiteral("五格"));
        // Escape also closes and deletes the window.
        QTest::keyClick(find, Qt::Key_Escape);
        QTRY_VERIFY(find.isNull());
    }

    void hugeFileIsRefusedBeforeReading() {
        main_->txtmain()->setPlainText("原来的内容");
        QFile huge(env_->file("huge.rtf"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("{\\rtf1 ");
        // resize extends the file to 2^30 = 1073741824 bytes without writing its body, so the open
        // must refuse on size and keep the previous text.
        QVERIFY(huge.resize(qint64(1) << 30));  // 1 GB, sparse
        huge.close();
        SetNextFileName(huge.fileName());
        trigger(*main_, "MNUOPen");
        QVERIFY(env_->messages.last().contains(QStringLiteral("超过64 MB")));
        QCOMPARE(main_->txtmain()->toPlainText(), QStringLiteral("原来的内容"));
    }

    void meaningZoomWindow() {
        FrmXSzy zoom;
        QPlainTextEdit* txtzy = zoom.findChild<QPlainTextEdit*>("txtzy");
        QCOMPARE(txtzy->toPlainText(),
                 QStringLiteral("用鼠选中要解释的字后，这里将显示对应的解释。\n"));
        QCOMPARE(txtzy->palette().color(QPalette::Base), QColor(192, 192, 255));
        QVERIFY(zoom.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* slider = zoom.findChild<QSlider*>("Slider1");
        // Slider value 14 must give a 16-point font in the same family; the test fixes this
        // result, not a formula.
        slider->setValue(14);
        QCOMPARE(txtzy->font().pointSizeF(), 16.0);
        QCOMPARE(txtzy->font().family(), QStringLiteral("宋体"));
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        // Once shown, the window's frame must touch the right edge of its screen and sit 18 pixels
        // below the top.
        const QRect screen = zoom.screen()->geometry();
        QCOMPARE(zoom.frameGeometry().right(), screen.right());
        QCOMPARE(zoom.frameGeometry().top(), screen.top() + 18);
        bool closing = false;
        // The flag is checked right after close returns, so closing must be emitted during the
        // close call itself.
        connect(&zoom, &FrmXSzy::closing, this, [&] { closing = true; });
        zoom.close();
        QVERIFY(closing);
    }

private:
    // One application context is shared by all test functions; init rebuilds only the environment
    // and the window.
    AppContext context_;
    std::unique_ptr<test::GuiEnvironment> env_;
    std::unique_ptr<frmMain> main_;
};

QTEST_MAIN(TestDocument)
#include "test_document.moc"
