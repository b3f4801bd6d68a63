// The menu bar of the main window.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

#include "app/frmMain.h"
#include "app/guard.h"
#include "app/hourglass.h"
#include "app/links.h"
#include "document/documentcommands.h"

namespace veyra {

namespace {

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->setAccessibleName(caption.simplified());
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    menu->setToolTipsVisible(true);
    return menu;
}

void addSeparator(QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); }

}  // namespace

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setAccessibleName(QStringLiteral("菜单栏"));

    // Adds an item whose handler runs guarded; `key` ties it to a registered window.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                       const QString& key = {}, const QKeySequence& shortcut = {}) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded(handler, this); });
        if (menu != nullptr) {
            menu->addAction(action);
        }
        if (!key.isEmpty()) {
            bindToWindow(action, key);
        }
        return action;
    };
    auto show = [this](const QString& key) { return [this, key] { showWindow(key); }; };
    auto showInPictureState = [this](const QString& key) {
        return [this, key] {
            showWindow(key);
            setPictureState();
        };
    };

    QMenu* file = addMenu(bar, QStringLiteral("MNufile"), QStringLiteral("文件"));
    item(file, QStringLiteral("MNUOPen"), QStringLiteral("打开"), [this] { OpenDocument(this, txtmain_); }, {},
         QKeySequence::Open);
    item(file, QStringLiteral("mnuSave"), QStringLiteral("保存"), [this] { SaveDocument(this, txtmain_); }, {},
         QKeySequence::Save);
    addSeparator(file, QStringLiteral("sp5"));
    item(file, QStringLiteral("MnuVeyra"), QStringLiteral("Veyra"), showInPictureState(QStringLiteral("frmN1")),
         QStringLiteral("frmN1"));
    item(file, QStringLiteral("MnuXMfx"), QStringLiteral("个人名分析"), showInPictureState(QStringLiteral("frmXmFx")),
         QStringLiteral("frmXmFx"));
    item(
        file, QStringLiteral("MNUHYfx"), QStringLiteral("行业名分析"),
        [this] {
            setPictureState();
            showWindow(QStringLiteral("frmGs"));
        },
        QStringLiteral("frmGs"));
    addSeparator(file, QStringLiteral("sep1"));
    item(file, QStringLiteral("MNUpR"), QStringLiteral("打印"), [this] { PrintDocument(this, txtmain_); }, {},
         QKeySequence::Print);
    addSeparator(file, QStringLiteral("sep2"));
    item(file, QStringLiteral("MnuQuit"), QStringLiteral("退出"), [this] { close(); }, {},
         QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = addMenu(bar, QStringLiteral("MnuBianJi"), QStringLiteral("编缉"));
    item(
        edit, QStringLiteral("mnuCz"), QStringLiteral("查    找"),
        [this] {
            setPictureState();
            showWindow(QStringLiteral("frmfind"));
        },
        QStringLiteral("frmfind"), QKeySequence::Find);
    addSeparator(edit, QStringLiteral("sep7"));
    item(edit, QStringLiteral("MNUFDWB"), QStringLiteral("放大文本"), [this] { EnlargeText(txtmain_); });
    item(edit, QStringLiteral("MNUHUANY"), QStringLiteral("还原放大"), [this] { RestoreTextSize(txtmain_); });

    // "知识" has no items: choosing it opens the knowledge viewer.
    QAction* knowledge = item(nullptr, QStringLiteral("MnuXmzS"), QStringLiteral("知识"),
                              show(QStringLiteral("frmzs")), QStringLiteral("frmzs"));
    bar->addAction(knowledge);

    QMenu* tools = addMenu(bar, QStringLiteral("MnuGJ"), QStringLiteral("工具"));
    item(tools, QStringLiteral("MNU81S"), QStringLiteral("81数解说"), showInPictureState(QStringLiteral("frm81js")),
         QStringLiteral("frm81js"));
    item(tools, QStringLiteral("MnuScJs"), QStringLiteral("三才解说"), showInPictureState(QStringLiteral("frm3cai")),
         QStringLiteral("frm3cai"));
    item(tools, QStringLiteral("MNuRw"), QStringLiteral("人外格搭配"), showInPictureState(QStringLiteral("frmRw")),
         QStringLiteral("frmRw"));
    addSeparator(tools, QStringLiteral("sep3"));
    item(tools, QStringLiteral("MnuZiYi"), QStringLiteral("字义查寻"), show(QStringLiteral("frmOther")),
         QStringLiteral("frmOther"));
    item(tools, QStringLiteral("mnuZiBH"), QStringLiteral("笔画查字"), show(QStringLiteral("frmOther")),
         QStringLiteral("frmOther"));
    item(tools, QStringLiteral("MnuLzk"), QStringLiteral("列出字库"), [this] { listAllCharacters(); },
         QStringLiteral("frmOther"));
    addSeparator(tools, QStringLiteral("sep8"));
    item(tools, QStringLiteral("mnuZkbj"), QStringLiteral("编缉字库"), [this] { openCharacterEditor(); },
         QStringLiteral("frmZkbj"));

    QMenu* help = addMenu(bar, QStringLiteral("MNUBzzt"), QStringLiteral("帮助"));
    item(help, QStringLiteral("MNUBz"), QStringLiteral("帮助主题"), [this] { showHelp(); }, QStringLiteral("frmHelp"),
         QKeySequence(Qt::Key_F1));
    item(help, QStringLiteral("MNUZHUYE"), QStringLiteral("进入主页"),
         [this] { OpenLink(QString::fromLatin1(kHomePage), this); });
    addSeparator(help, QStringLiteral("sep5"));
    item(help, QStringLiteral("MNUGy"), QStringLiteral("关    于"), show(QStringLiteral("frmAbout")),
         QStringLiteral("frmAbout"));
}

void frmMain::openCharacterEditor() {
    chourglass busy;
    showWindow(QStringLiteral("frmZkbj"));
    QWidget* editor = openWindow(QStringLiteral("frmZkbj"));
    if (editor == nullptr) {
        return;
    }
    // The main window takes no input while the editor is open; the editor enables it again
    // when it closes, and so does its destruction, should the editor not.
    setEnabled(false);
    connect(editor, &QObject::destroyed, this, [this] { setEnabled(true); });
}

void frmMain::listAllCharacters() {
    showWindow(QStringLiteral("frmOther"));
    // The look-up window lists the whole character table when it offers ListAllCharacters().
    QWidget* lookup = openWindow(QStringLiteral("frmOther"));
    if (lookup != nullptr && lookup->metaObject()->indexOfMethod("ListAllCharacters()") >= 0) {
        QMetaObject::invokeMethod(lookup, "ListAllCharacters", Qt::DirectConnection);
    }
}

}  // namespace veyra
