// The character look-up window and the character editor, as a user drives them.

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"
#include "gui/dictionary/frmXGZk.h"
#include "gui/dictionary/frmother.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

// The tests drive the windows as a user would, through the main window's actions and buttons,
// found by object name.
class DictionaryWindowsTest : public QObject {
    Q_OBJECT

private:
    // Made in init before the main window and reset last in cleanup.
    std::unique_ptr<test::GuiEnvironment> env_;
    AppContext context_;
    // Started in init on context_ and ended in cleanup before the environment is reset.
    std::unique_ptr<frmMain> main_;

    // Looks an action up by object name among the main window's children.
    static QAction* action(frmMain& main, const char* name) {
        return main.findChild<QAction*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        env_ = std::make_unique<test::GuiEnvironment>(true);
        main_ = test::StartMainWindow(context_);
    }

    void cleanup() {
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void lookUpListAndPrint() {
        action(*main_, "MnuLzk")->trigger();  // "列出字库" lists the whole table at once
        // openWindow gives the window open under the key; the cast checks it is the look-up
        // window.
        auto* lookup = qobject_cast<frmother*>(main_->openWindow(WindowKey::CharacterLookup));
        QVERIFY(lookup);
        auto* result = child<QTextEdit>(lookup, "txtOther");
        // The listing starts with a heading, then characters grouped by stroke count, beginning
        // with the one-stroke group.
        QVERIFY(result->toPlainText().startsWith(
            QStringLiteral("字库中的字：\n\n\n[1]画的字\n\n一  ")));

        child<QLineEdit>(lookup, "txtChziY")->setText(QStringLiteral("張"));  // traditional input
        // Command3 looks up the typed character; the traditional form finds 张 with 11 strokes.
        QTest::mouseClick(child<QPushButton>(lookup, "Command3"), Qt::LeftButton);
        QVERIFY(result->toPlainText().startsWith(
            QStringLiteral("“张”繁体写法：張  笔画数：11  五行为：")));

        child<QLineEdit>(lookup, "txtcHbh")->setText(QStringLiteral("12"));
        // Command2 lists the characters with the stroke count typed in txtcHbh.
        QTest::mouseClick(child<QPushButton>(lookup, "Command2"), Qt::LeftButton);
        QVERIFY(result->toPlainText().startsWith(
            QStringLiteral("笔画数为12的字： ********************")));

        child<QLineEdit>(lookup, "txtcHbh")->clear();
        // With the box empty, the window asks for a stroke count instead of listing.
        QTest::mouseClick(child<QPushButton>(lookup, "Command2"), Qt::LeftButton);
        QCOMPARE(env_->messages.last(), QStringLiteral("请填入要查的笔画？！"));

        // Slider position 10 sets the result font to 12 points.
        child<QSlider>(lookup, "Slider1")->setValue(10);
        QCOMPARE(result->document()->defaultFont().pointSizeF(), 12.0);
    }

    // A stored edit that fails the checks is left out, and the window says so once.
    void badStoredEditIsSaidOnce() {
        // The row is written straight into the wordedit table with a stroke count of -7, outside
        // the allowed 1 to 64.
        OpenNamesave()
            .prepare("INSERT INTO wordedit (id, Zi, pinyin, bh, YongTu) VALUES (?, ?, ?, ?, ?)")
            .bind(1, 3)
            .bind(2, QStringLiteral("张"))
            .bind(3, QStringLiteral("zhang"))
            .bind(4, -7)
            .bind(5, QStringLiteral("火"))
            .run();
        // Closing the context first means the next listing opens it again and reads the stored
        // edit.
        context_.close();
        action(*main_, "MnuLzk")->trigger();
        // QTRY_COMPARE keeps waiting until the single message has arrived.
        QTRY_COMPARE(env_->messages.texts().size(), 1);
        context_.close();  // opened again: not said again
        action(*main_, "MnuLzk")->trigger();
        // A short wait gives any second message time to appear before the count is checked.
        QTest::qWait(20);
        QCOMPARE(env_->messages.texts().size(), 1);
        QVERIFY(env_->messages.last().contains(QStringLiteral("1 条字库修改不合规")));
        QVERIFY(env_->messages.last().contains(QStringLiteral("笔画数应在 1 到 64 之间")));
    }

    void editorEditsSurviveAndExport() {
        // FlatBttn_10 opens the character editor; the main window stays disabled while it is open.
        QTest::mouseClick(main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_10")),
                          Qt::LeftButton);
        auto* editor = qobject_cast<frmXGZk*>(main_->openWindow(WindowKey::CharacterEditor));
        QVERIFY(editor);
        QVERIFY(!main_->isEnabled());
        QAbstractItemModel* rows = editor->grid()->model();
        // The grid starts with the whole table, more than 8000 rows.
        QVERIFY(rows->rowCount() > 8000);
        QVERIFY(child<QLineEdit>(editor, "txtcha")->text().isEmpty());  // a hint only
        QVERIFY(!child<QLineEdit>(editor, "txtcha")->placeholderText().isEmpty());
        child<QTextEdit>(editor, "txtjs")->setPlainText(QStringLiteral("草稿里的字"));

        // Index 8 filters the grid to rows whose column 2 reads "8".
        child<QComboBox>(editor, "cboZk")->setCurrentIndex(8);  // "8"
        for (int r = 0; r < rows->rowCount(); ++r) {
            QCOMPARE(rows->index(r, 2).data().toString(), QStringLiteral("8"));
        }
        child<QLineEdit>(editor, "txtcha")->setText(QStringLiteral("张"));
        // cmdCha narrows the grid to the typed character, leaving one row.
        QTest::mouseClick(child<QPushButton>(editor, "cmdCha"), Qt::LeftButton);
        QCOMPARE(rows->rowCount(), 1);
        // Column 3 holds the element: 木 is accepted, while 石, not one of the five, is refused.
        QVERIFY(rows->setData(rows->index(0, 3), QStringLiteral("木")));
        QVERIFY(!rows->setData(rows->index(0, 3), QStringLiteral("石")));  // refused with a message
        QCOMPARE(env_->messages.last(), QStringLiteral("五行只能是金、木、水、火、土之一"));

        // "更新" writes where the user chose and says where.
        const QString target = env_->file(QStringLiteral("chosen.txt"));
        SetNextFileName(target);
        // btnupdate exports to the file chosen in the dialog, not to datatext.txt.
        QTest::mouseClick(child<QPushButton>(editor, "btnupdate"), Qt::LeftButton);
        QVERIFY(env_->messages.last().contains(QDir::toNativeSeparators(target)));
        QVERIFY(!QFile::exists(env_->file(QStringLiteral("datatext.txt"))));
        QFile exported(target);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));  // a byte-order mark for spreadsheets
        // Every field is quoted, fields are separated by commas and lines end in CRLF: a header
        // row, then the one row left in the grid.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral(
                     "\"汉字\",\"读音\",\"笔画\",\"五行\"\r\n\"张\",\"zhang\",\"11\",\"木\"\r\n"));

        editor->close();
        // QTRY_VERIFY allows the main window to be enabled again some time after the editor
        // closes.
        QTRY_VERIFY(main_->isEnabled());
        // The edit has reached the shared reference tables.
        QCOMPARE(context_.tables().character(QStringLiteral("张"))->element, QStringLiteral("木"));
        // Reopened, the editor shows the edit.
        QTest::mouseClick(main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_10")),
                          Qt::LeftButton);
        editor = qobject_cast<frmXGZk*>(main_->openWindow(WindowKey::CharacterEditor));
        // What was typed into the scratch box is there again.
        QCOMPARE(child<QTextEdit>(editor, "txtjs")->toPlainText(), QStringLiteral("草稿里的字"));
        child<QLineEdit>(editor, "txtcha")->setText(QStringLiteral("张"));
        // findCharacter is called directly here instead of clicking cmdCha.
        editor->findCharacter();
        QCOMPARE(editor->grid()->model()->index(0, 3).data().toString(), QStringLiteral("木"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(DictionaryWindowsTest)
#include "test_dictionary_windows.moc"
