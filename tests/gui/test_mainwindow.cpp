// The main window as a user meets it: menus, the button panel, the display states, the
// window registry, closing, start-up, help, the guard and the busy cursor.
#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "core/data/appcontext.h"
#include "core/data/dberror.h"
#include "core/data/programfolder.h"
#include "core/numerology/gridpanel.h"
#include "gui/document/frmfind.h"
#include "gui/kit/FrmXSzy.h"
#include "gui/kit/gridpanelview.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/shell/application.h"
#include "gui/shell/frmAbout.h"
#include "gui/shell/frmHelp.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/frmSplash.h"
#include "gui/shell/startup.h"
#include "gui/shell/windows.h"
#include "guienv.h"

using namespace veyra;

namespace {

// A stand-in for a window of a later issue; counts how often it was made.
struct FakeWindows {
    // Counts the windows made by every factory taken from this object.
    int made = 0;
    // The returned factory captures this, so the FakeWindows must outlive the main window's use of
    // it; each call makes a new widget carrying the object name for that key, so lookups by name
    // find it.
    frmMain::WindowFactory factory(WindowKey key) {
        return [this, key](frmMain&) -> QWidget* {
            ++made;
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(WindowObjectName(key)));
            return w;
        };
    }
};

// Returns null when no action has that object name.
QAction* actionNamed(frmMain& main, const QString& name) {
    return main.findChild<QAction*>(name);
}

QToolButton* button(frmMain& main, int index) {
    // Panel buttons are named FlatBttn_ followed by their index, 0 to 15 in the test below.
    return main.findChild<QToolButton*>(QStringLiteral("FlatBttn_%1").arg(index));
}

// Records the order in which top-level windows receive their close event.
class CloseRecorder : public QObject {
public:
    QStringList order;
    // Records the object name on each close event and returns false, so the close still goes
    // ahead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            order.append(watched->objectName());
        }
        return false;
    }
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Each function builds its own main window on the stack; only the environment is rebuilt per
    // function.
    void init() { env_ = std::make_unique<test::GuiEnvironment>(); }
    void cleanup() { env_.reset(); }

    void menusAndItemsInDescribedOrder() {
        frmMain main(context_);
        // Each line: menu object name, caption, then item object names (separators included).
        const QList<QStringList> expected = {
            {"MNufile", "文件(&F)", "MNUOPen", "mnuSave", "sp5", "MnuVeyra", "MnuZnQm", "MnuXMfx",
             "MNUHYfx", "sep1", "MNUpR", "sep2", "MnuQuit"},
            {"MnuBianJi", "编辑(&E)", "mnuCz", "sep7", "MNUFDWB", "MNUHUANY"},
            {"MnuXmzS", "知识(&K)"},
            {"MnuGJ", "工具(&T)", "MNU81S", "MnuScJs", "MNuRw", "sep3", "MnuZiYi", "mnuZiBH",
             "MnuLzk", "sep8", "mnuZkbj"},
            {"MNUBzzt", "帮助(&H)", "MNUBz", "MNUZHUYE", "sep5", "MNUGy"},
        };
        const QList<QAction*> top = main.menuBar()->actions();
        QCOMPARE(top.size(), expected.size());
        for (int m = 0; m < expected.size(); ++m) {
            QCOMPARE(top[m]->text(), expected[m][1]);
            QMenu* menu = top[m]->menu();
            if (menu == nullptr) {  // "知识" acts itself
                QCOMPARE(top[m]->objectName(), expected[m][0]);
                continue;
            }
            QCOMPARE(menu->objectName(), expected[m][0]);
            QStringList names;
            for (QAction* a : menu->actions())
                names.append(a->objectName());
            // Separators are actions too, so their object names must appear in order among the
            // items.
            QCOMPARE(names, expected[m].mid(2));
        }
        // Captions are compared exactly, inner spaces included.
        const QList<QPair<QString, QString>> captions = {
            {"MNUOPen", "打开"},     {"mnuSave", "保存"},       {"MnuVeyra", "起名"},
            {"MnuZnQm", "智能起名"}, {"MnuXMfx", "个人名分析"}, {"MNUHYfx", "行业名分析"},
            {"MNUpR", "打印"},       {"MnuQuit", "退出"},       {"mnuCz", "查    找"},
            {"MNUFDWB", "放大文本"}, {"MNUHUANY", "还原放大"},  {"MNU81S", "81数解说"},
            {"MnuScJs", "三才解说"}, {"MNuRw", "人外格搭配"},   {"MnuZiYi", "字义查询"},
            {"mnuZiBH", "笔画查字"}, {"MnuLzk", "列出字库"},    {"mnuZkbj", "编辑字库"},
            {"MNUBz", "帮助主题"},   {"MNUZHUYE", "进入主页"},  {"MNUGy", "关    于"},
        };
        for (const auto& [name, caption] : captions) {
            QVERIFY2(actionNamed(main, name) != nullptr, qPrintable(name));
            QCOMPARE(actionNamed(main, name)->text(), caption);
        }
        // Standard key sequences are used where the platform defines one; help is bound to F1
        // directly.
        const QList<QPair<QString, QKeySequence>> shortcuts = {
            {"MNUOPen", QKeySequence::Open},     {"mnuSave", QKeySequence::Save},
            {"MNUpR", QKeySequence::Print},      {"mnuCz", QKeySequence::Find},
            {"MNUBz", QKeySequence(Qt::Key_F1)},
        };
        for (const auto& [name, keys] : shortcuts) {
            QCOMPARE(actionNamed(main, name)->shortcut(), keys);
        }
    }

    void panelHasSixteenButtonsInTheirPlaces() {
        frmMain main(context_);
        struct Place {
            int index;
            QString name;
            int row, column;
        };
        const QList<Place> places = {
            {0, "起   名", 0, 0},    {6, "字义查询", 0, 1},  {1, "81数解说", 0, 2},
            {4, "个人名分析", 1, 0}, {10, "编辑字库", 1, 1}, {14, "放   大", 1, 2},
            {8, "行业名分析", 2, 0}, {11, "列出字库", 2, 1}, {13, "起名知识", 2, 2},
            {2, "人外格搭配", 3, 0}, {12, "笔画查字", 3, 1}, {7, "关   于", 3, 2},
            {5, "三才解说", 4, 0},   {3, "成语查询", 4, 1},  {9, "退   出", 4, 2},
            {15, "智能起名", 5, 0},
        };
        // Exactly 16 tool buttons carry the prefix, and each must sit in its parent's grid layout
        // at the listed row and column; button 15 is the only one in row 5.
        QCOMPARE(main.findChildren<QToolButton*>(QRegularExpression("^FlatBttn_")).size(), 16);
        for (const Place& p : places) {
            QToolButton* b = button(main, p.index);
            QVERIFY(b != nullptr);
            QCOMPARE(b->accessibleName(), p.name);
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            auto* grid = qobject_cast<QGridLayout*>(b->parentWidget()->layout());
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(b), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, p.row);
            QCOMPARE(column, p.column);
        }
        // Button 13 keeps a second caption, padded with spaces, in a dynamic property apart from
        // its accessible name.
        QCOMPARE(button(main, 13)->property("storedCaption").toString(),
                 QStringLiteral(" 起名知识     "));
    }

    void unbuiltWindowsAreDisabledUntilRegistered() {
        frmMain main(context_);
        QAction* about = actionNamed(main, "MNUGy");
        QVERIFY(!about->isEnabled());
        // Until a window is registered for its key, the menu item and the panel button are
        // disabled and carry the unfinished-feature tooltip.
        QCOMPARE(about->toolTip(), QStringLiteral("此功能尚未完成"));
        QVERIFY(!button(main, 7)->isEnabled());
        QCOMPARE(button(main, 7)->toolTip(), QStringLiteral("此功能尚未完成"));
        // Document commands need no window.
        for (const char* name : {"MNUOPen", "mnuSave", "MNUpR", "MNUFDWB", "MNUHUANY", "MnuQuit"}) {
            QVERIFY2(actionNamed(main, name)->isEnabled(), name);
        }
        // Quit and enlarge stay enabled because they open no window.
        QVERIFY(button(main, 9)->isEnabled());
        QVERIFY(button(main, 14)->isEnabled());

        FakeWindows fakes;
        // Registering one factory enables both controls for that key at once and replaces the
        // tooltip.
        main.registerWindow(WindowKey::About, fakes.factory(WindowKey::About));
        QVERIFY(about->isEnabled());
        QVERIFY(button(main, 7)->isEnabled());
        QVERIFY(button(main, 7)->toolTip() != QStringLiteral("此功能尚未完成"));
    }

    void showingTwiceKeepsOneWindow() {
        frmMain main(context_);
        FakeWindows fakes;
        main.registerWindow(WindowKey::CharacterLookup, fakes.factory(WindowKey::CharacterLookup));
        // Two different menu items both open the character look-up window.
        actionNamed(main, "MnuZiYi")->trigger();
        QPointer<QWidget> first = main.openWindow(WindowKey::CharacterLookup);
        QVERIFY(first && first->isVisible());
        first->hide();
        actionNamed(main, "mnuZiBH")->trigger();
        // Showing a hidden window reuses it: the factory ran only once and the same widget is
        // visible again.
        QCOMPARE(fakes.made, 1);
        QCOMPARE(main.openWindow(WindowKey::CharacterLookup), first.data());
        QVERIFY(first->isVisible());
        first->close();  // deleted on close: the next show makes a new one
        QTRY_VERIFY(first.isNull());
        button(main, 12)->click();
        QCOMPARE(fakes.made, 2);
        main.openWindow(WindowKey::CharacterLookup)->close();
    }

    void panelButtonsClickAndReturnToPictureState_data() {
        QTest::addColumn<int>("index");
        // pictureAfter true means the click must leave the grid state; only quit keeps it, and
        // quit also hides the main window.
        QTest::addColumn<bool>("pictureAfter");
        QTest::newRow("about") << 7 << true;
        QTest::newRow("enlarge") << 14 << true;
        QTest::newRow("knowledge") << 13 << true;
        QTest::newRow("quit") << 9 << false;
    }
    void panelButtonsClickAndReturnToPictureState() {
        QFETCH(int, index);
        QFETCH(bool, pictureAfter);
        frmMain main(context_);
        FakeWindows fakes;
        main.registerWindow(WindowKey::About, fakes.factory(WindowKey::About));
        main.registerWindow(WindowKey::Knowledge, fakes.factory(WindowKey::Knowledge));
        main.show();
        // Starting from the grid state lets the test see whether the click switched away from it.
        main.setGridState();
        button(main, index)->click();
        // Every panel click plays one sound whose path ends in dong.wav.
        QCOMPARE(env_->clicks.size(), 1);
        QVERIFY(env_->clicks.first().endsWith("/dong.wav"));
        QCOMPARE(main.isGridState(), !pictureAfter);
        if (index == 9) {
            QVERIFY(!main.isVisible());
        }
        // Windows opened by the click are closed, so none outlives the main window on the stack.
        for (const WindowKey key : {WindowKey::About, WindowKey::Knowledge}) {
            if (QWidget* w = main.openWindow(key))
                w->close();
        }
    }

    void menuItemsPlayNoSoundAndKeepOrSetState_data() {
        QTest::addColumn<QString>("item");
        // Menu items never play the click sound; about, zoom and knowledge keep the grid state,
        // while 81 and find switch to the picture.
        QTest::addColumn<bool>("pictureAfter");
        QTest::newRow("about keeps") << "MNUGy" << false;
        QTest::newRow("zoom keeps") << "MNUFDWB" << false;
        QTest::newRow("knowledge keeps") << "MnuXmzS" << false;
        QTest::newRow("81 sets picture") << "MNU81S" << true;
        QTest::newRow("find sets picture") << "mnuCz" << true;
    }
    void menuItemsPlayNoSoundAndKeepOrSetState() {
        QFETCH(QString, item);
        QFETCH(bool, pictureAfter);
        frmMain main(context_);
        FakeWindows fakes;
        for (const WindowKey key :
             {WindowKey::About, WindowKey::Knowledge, WindowKey::Number81, WindowKey::Find}) {
            main.registerWindow(key, fakes.factory(key));
        }
        main.setGridState();
        actionNamed(main, item)->trigger();
        QVERIFY(env_->clicks.isEmpty());
        QCOMPARE(main.isGridState(), !pictureAfter);
        for (const WindowKey key :
             {WindowKey::About, WindowKey::Knowledge, WindowKey::Number81, WindowKey::Find}) {
            if (QWidget* w = main.openWindow(key))
                w->close();
        }
    }

    void gridPanelShowsTheName() {
        frmMain main(context_);
        main.show();
        auto* frame2 = main.findChild<QWidget*>("Frame2");
        auto* gvbox1 = main.findChild<QWidget*>("Gvbox1");
        QVERIFY(!frame2->isVisible());
        QVERIFY(gvbox1->isVisible());

        GridState s;  // 张 11 + 三 3
        s.xingLen = 1;
        s.mingLen = 1;
        s.xingZi1 = "张";
        s.xingBh1 = 11;
        s.mingZi1 = "三";
        s.mingBh1 = 3;
        // Grid values are computed before the panel content is built from the state.
        ComputeGrids(s);
        main.gridPanel()->setContent(GridPanelContentFor(s));
        // The grid state shows Frame2 and hides Gvbox1; setPictureState below reverses this.
        main.setGridState();
        QVERIFY(frame2->isVisible());
        QVERIFY(!gvbox1->isVisible());
        auto text = [&](const char* name) { return main.findChild<QLabel*>(name)->text(); };
        auto shown = [&](const char* name) { return main.findChild<QLabel*>(name)->isVisible(); };
        // A one-character surname and a one-character given name fill only the second and third
        // slots, so the first and fourth name and stroke labels stay hidden.
        QVERIFY(!shown("lblN1") && !shown("lblZBh_0") && !shown("lblN4") && !shown("lblZBh_3"));
        QCOMPARE(text("lblN2"), QStringLiteral("张"));
        QCOMPARE(text("lblZBh_1"), QStringLiteral("11"));
        QCOMPARE(text("lbln3"), QStringLiteral("三"));
        QCOMPARE(text("lblZBh_2"), QStringLiteral("3"));
        const QList<QPair<const char*, const char*>> grids = {
            {"lblTgs", "12"},    {"lblRgs", "14"},    {"lblDgs", "4"},     {"lblWgs", "2"},
            {"lblZgs", "14"},    {"lblTgwx", "阴木"}, {"lblRgwx", "阴火"}, {"lblDgwx", "阴火"},
            {"lblWgwx", "阴木"}, {"lblZgwx", "阴火"},
        };
        for (const auto& [name, value] : grids) {
            QCOMPARE(text(name), QString::fromUtf8(value));
        }
        main.setPictureState();
        QVERIFY(!frame2->isVisible());
        QVERIFY(gvbox1->isVisible());
    }

    void outputDocumentLooksAsDescribed() {
        frmMain main(context_);
        QTextEdit* txt = main.txtmain();
        QCOMPARE(txt->objectName(), QStringLiteral("txtmain"));
        QCOMPARE(txt->palette().color(QPalette::Base), QColor(255, 224, 192));
        QCOMPARE(txt->document()->defaultFont().family(), QStringLiteral("宋体"));
        QCOMPARE(txt->document()->defaultFont().pointSizeF(), 10.5);
        QVERIFY(txt->toPlainText().isEmpty());
        // The diagram lines up only when a Latin glyph is exactly half a CJK glyph.
        QCOMPARE(QFontInfo(txt->document()->defaultFont()).family(),
                 QStringLiteral("Noto Sans Mono CJK SC"));
        // Four spaces and "12ab" must each take the width of "天格" within 0.1, that is, four Latin
        // glyphs span two CJK glyphs.
        const QFontMetricsF metrics(txt->document()->defaultFont());
        const qreal cjk = metrics.horizontalAdvance(QStringLiteral("天格"));
        QVERIFY(qAbs(metrics.horizontalAdvance(QStringLiteral("    ")) - cjk) < 0.1);
        QVERIFY(qAbs(metrics.horizontalAdvance(QStringLiteral("12ab")) - cjk) < 0.1);
    }

    void closingClosesListedWindowsInOrder() {
        auto main = std::make_unique<frmMain>(context_);
        FakeWindows fakes;
        CloseRecorder recorder;
        const WindowKey registered[] = {WindowKey::NameEntry,       WindowKey::CharacterLookup,
                                        WindowKey::About,           WindowKey::Business,
                                        WindowKey::Knowledge,       WindowKey::Find,
                                        WindowKey::CharacterEditor, WindowKey::Analysis};
        // Each registered window is shown and watched before the main window closes.
        for (const WindowKey key : registered) {
            main->registerWindow(key, fakes.factory(key));
            main->showWindow(key);
            main->openWindow(key)->installEventFilter(&recorder);
        }
        // Windows that other windows open are found by their names.
        std::vector<std::unique_ptr<QWidget>> others;
        // These two are plain widgets that the main window can find only by object name, not
        // through its registry.
        for (const char* name : {"FrmPYDW", "frmQm"}) {
            others.push_back(std::make_unique<QWidget>());
            others.back()->setObjectName(name);
            others.back()->show();
            others.back()->installEventFilter(&recorder);
        }
        QPointer<QWidget> analysis = main->openWindow(WindowKey::Analysis);
        main->show();
        main->close();
        // The nine names are the ten watched windows minus the analysis window, in the exact order
        // the main window closes them, from frmQm to frmN1.
        const QStringList expected = {"frmQm",    "frmXGZk",  "frmfind", "frmzhiShi", "frmGs",
                                      "frmAbout", "frmother", "FrmPYDW", "frmN1"};
        QCOMPARE(recorder.order, expected);
        QVERIFY(analysis && analysis->isVisible());  // not in the list: stays open
        analysis->close();
    }

    void characterEditorLocksTheMainWindow() {
        frmMain main(context_);
        FakeWindows fakes;
        main.registerWindow(WindowKey::CharacterEditor, fakes.factory(WindowKey::CharacterEditor));
        main.show();
        button(main, 10)->click();
        QPointer<QWidget> editor = main.openWindow(WindowKey::CharacterEditor);
        QVERIFY(editor && editor->isVisible());
        // The character editor disables the main window until it closes; QTRY waits for it to be
        // enabled again.
        QVERIFY(!main.isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);  // busy only during the handler
        editor->close();
        QTRY_VERIFY(main.isEnabled());
    }

    void helpOpensFromF1AndMenu() {
        SetProgramFolder(test::BuiltProgramFolder());  // the built folder holds the help pages
        frmMain main(context_);
        RegisterWindows(main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // F1 on the main window reaches the help item through its shortcut and opens the help
        // window.
        QTest::keyClick(&main, Qt::Key_F1);
        QPointer<QWidget> help = main.openWindow(WindowKey::Help);
        QVERIFY(help && help->isVisible());
        auto* browser = help->findChild<QTextBrowser*>("txtHelp");
        QVERIFY(browser->toPlainText().contains(QStringLiteral("分析一个名字")));
        help->close();
        QTRY_VERIFY(help.isNull());
        actionNamed(main, "MNUBz")->trigger();
        // The first help window was deleted, so the menu item has to open a new one.
        QVERIFY(main.openWindow(WindowKey::Help) != nullptr);
        browser = main.openWindow(WindowKey::Help)->findChild<QTextBrowser*>("txtHelp");
        // Every page of the contents opens with a heading of its own.
        for (const char* page : {"analyse.html", "naming.html", "grids.html", "strokes.html",
                                 "tools.html", "document.html"}) {
            browser->setSource(QUrl(QString::fromLatin1(page)));
            QVERIFY2(!browser->toPlainText().contains(QStringLiteral("找不到")), page);
            // A page that contains the not-found text or has 200 characters or fewer counts as
            // missing.
            QVERIFY2(browser->toPlainText().size() > 200, page);
        }
        main.openWindow(WindowKey::Help)->close();
    }

    void startupShowsSplashThenPictureState() {
        frmMain main(context_);
        // The grid state and some text are set first, so the test sees startup reset both.
        main.setGridState();
        main.txtmain()->setPlainText("x");
        bool splashSeen = false;
        // A 5 ms timer polls the top-level widgets while RunStartup runs, catching the splash
        // while it is visible.
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == "frmSplash" && w->isVisible())
                    splashSeen = true;
            }
        });
        probe.start(5);
        RunStartup(main, 60);
        probe.stop();
        QVERIFY(splashSeen);
        // After startup the window is in the picture state, the document is empty and no splash
        // remains visible.
        QVERIFY(!main.isGridState());
        QVERIFY(main.txtmain()->toPlainText().isEmpty());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QVERIFY(!(w->objectName() == "frmSplash" && w->isVisible()));
        }
    }

    void guardShowsErrorsAndKeepsRunning() {
        // RunGuarded returns true when the callable finishes and false after it throws, with the
        // error shown as a message.
        QVERIFY(RunGuarded([] {}));
        QVERIFY(!RunGuarded([] { throw DbError(3044, "找不到文件", "OpenTextlib"); }));
        // A DbError is shown as its userText; other exceptions give a message that contains their
        // what() text.
        QCOMPARE(env_->messages.last(), DbError(3044, "找不到文件", "OpenTextlib").userText());
        QVERIFY(!RunGuarded([] { throw std::runtime_error("boom"); }));
        QVERIFY(env_->messages.last().contains("boom"));
        // An exception escaping a handler in the event loop is shown by the application.
        QTimer::singleShot(0, [] { throw std::runtime_error("from the event loop"); });
        // QTRY polls because the throw happens only when the event loop runs the zero-delay timer.
        QTRY_VERIFY(env_->messages.last().contains("from the event loop"));
    }

    void everyControlHasAnAccessibleName() {
        SetProgramFolder(test::BuiltProgramFolder());
        frmMain main(context_);
        RegisterWindows(main);
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.emplace_back(new frmAbout);
        windows.emplace_back(new frmfind(main.txtmain()));
        windows.emplace_back(new frmHelp);
        windows.emplace_back(new FrmXSzy);
        windows.emplace_back(new frmSplash);
        QList<QWidget*> all{&main};
        for (const auto& w : windows)
            all.append(w.get());
        for (QWidget* window : all) {
            QVERIFY2(!window->accessibleName().isEmpty(), qPrintable(window->objectName()));
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Scroll bars and children whose names start with qt_ belong to Qt's own widgets,
                // so the check leaves them out.
                const bool control =
                    qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                    qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                    (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) ||
                    qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w);
                if (control && !w->objectName().startsWith("qt_")) {
                    // The failure names the window, the control and its class, so the control
                    // lacking a name can be found.
                    QVERIFY2(!w->accessibleName().isEmpty(),
                             qPrintable(window->objectName() + "/" + w->objectName() + " " +
                                        w->metaObject()->className()));
                }
            }
        }
    }

    void hourglassLastsAsLongAsItsObject() {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        {
            // chourglass sets a wait cursor for as long as it lives and removes it when destroyed,
            // so no override remains after the block.
            chourglass busy;
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

private:
    AppContext context_;
    std::unique_ptr<test::GuiEnvironment> env_;
};

// A hand-written main creates VeyraApplication instead of the default test application, which the
// event-loop part of the guard test depends on.
int main(int argc, char* argv[]) {
    VeyraApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwindow.moc"
