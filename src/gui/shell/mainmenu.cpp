// The menu bar of the main window.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "gui/document/documentcommands.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/links.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/windows.h"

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

void addSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

}  // namespace

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setAccessibleName(QStringLiteral("菜单栏"));

    // Adds an item whose handler runs guarded; `key` ties it to a registered window.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption,
                       std::function<void()> handler, std::optional<WindowKey> key = {},
                       const QKeySequence& shortcut = {}) {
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
        if (key) {
            bindToWindow(action, *key);
        }
        return action;
    };
    auto show = [this](WindowKey key) { return [this, key] { showWindow(key); }; };
    auto showInPictureState = [this](WindowKey key) {
        return [this, key] {
            showWindow(key);
            setPictureState();
        };
    };

    QMenu* file = addMenu(bar, QStringLiteral("MNufile"), QStringLiteral("文件(&F)"));
    item(
        file, QStringLiteral("MNUOPen"), QStringLiteral("打开"),
        [this] { OpenDocument(this, document_); }, {}, QKeySequence::Open);
    item(
        file, QStringLiteral("mnuSave"), QStringLiteral("保存"),
        [this] { SaveDocument(this, document_); }, {}, QKeySequence::Save);
    addSeparator(file, QStringLiteral("sp5"));
    item(file, QStringLiteral("MnuVeyra"), QStringLiteral("起名"),
         showInPictureState(WindowKey::NameEntry), WindowKey::NameEntry);
    item(file, QStringLiteral("MnuZnQm"), QStringLiteral("智能起名"),
         showInPictureState(WindowKey::Suggestions), WindowKey::Suggestions);
    item(file, QStringLiteral("MnuXMfx"), QStringLiteral("个人名分析"),
         showInPictureState(WindowKey::Analysis), WindowKey::Analysis);
    item(
        file, QStringLiteral("MNUHYfx"), QStringLiteral("行业名分析"),
        [this] {
            setPictureState();
            showWindow(WindowKey::Business);
        },
        WindowKey::Business);
    addSeparator(file, QStringLiteral("sep1"));
    item(
        file, QStringLiteral("MNUpR"), QStringLiteral("打印"),
        [this] { PrintDocument(this, document_); }, {}, QKeySequence::Print);
    addSeparator(file, QStringLiteral("sep2"));
    item(
        file, QStringLiteral("MnuQuit"), QStringLiteral("退出"), [this] { close(); }, {},
        QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = addMenu(bar, QStringLiteral("MnuBianJi"), QStringLiteral("编辑(&E)"));
    item(
        edit, QStringLiteral("mnuCz"), QStringLiteral("查    找"),
        [this] {
            setPictureState();
            showWindow(WindowKey::Find);
        },
        WindowKey::Find, QKeySequence::Find);
    addSeparator(edit, QStringLiteral("sep7"));
    item(edit, QStringLiteral("MNUFDWB"), QStringLiteral("放大文本"),
         [this] { EnlargeText(document_); });
    item(edit, QStringLiteral("MNUHUANY"), QStringLiteral("还原放大"),
         [this] { RestoreTextSize(document_); });

    // "知识" has no items: choosing it opens the knowledge viewer.
    QAction* knowledge = item(nullptr, QStringLiteral("MnuXmzS"), QStringLiteral("知识(&K)"),
                              show(WindowKey::Knowledge), WindowKey::Knowledge);
    bar->addAction(knowledge);

    QMenu* tools = addMenu(bar, QStringLiteral("MnuGJ"), QStringLiteral("工具(&T)"));
    item(tools, QStringLiteral("MNU81S"), QStringLiteral("81数解说"),
         showInPictureState(WindowKey::Number81), WindowKey::Number81);
    item(tools, QStringLiteral("MnuScJs"), QStringLiteral("三才解说"),
         showInPictureState(WindowKey::ThreeTalent), WindowKey::ThreeTalent);
    item(tools, QStringLiteral("MNuRw"), QStringLiteral("人外格搭配"),
         showInPictureState(WindowKey::Pairing), WindowKey::Pairing);
    addSeparator(tools, QStringLiteral("sep3"));
    item(tools, QStringLiteral("MnuZiYi"), QStringLiteral("字义查询"),
         show(WindowKey::CharacterLookup), WindowKey::CharacterLookup);
    item(tools, QStringLiteral("mnuZiBH"), QStringLiteral("笔画查字"),
         show(WindowKey::CharacterLookup), WindowKey::CharacterLookup);
    item(
        tools, QStringLiteral("MnuLzk"), QStringLiteral("列出字库"),
        [this] { listAllCharacters(); }, WindowKey::CharacterLookup);
    addSeparator(tools, QStringLiteral("sep8"));
    item(
        tools, QStringLiteral("mnuZkbj"), QStringLiteral("编辑字库"),
        [this] { openCharacterEditor(); }, WindowKey::CharacterEditor);

    QMenu* help = addMenu(bar, QStringLiteral("MNUBzzt"), QStringLiteral("帮助(&H)"));
    item(
        help, QStringLiteral("MNUBz"), QStringLiteral("帮助主题"), [this] { showHelp(); },
        WindowKey::Help, QKeySequence(Qt::Key_F1));
    item(help, QStringLiteral("MNUZHUYE"), QStringLiteral("进入主页"),
         [this] { OpenLink(QString::fromLatin1(kHomePage), this); });
    addSeparator(help, QStringLiteral("sep5"));
    item(help, QStringLiteral("MNUGy"), QStringLiteral("关    于"), show(WindowKey::About),
         WindowKey::About);
}

void frmMain::openCharacterEditor() {
    chourglass busy;
    showWindow(WindowKey::CharacterEditor);
    QWidget* editor = openWindow(WindowKey::CharacterEditor);
    if (editor == nullptr) {
        return;
    }
    // The main window takes no input while the editor is open; its destruction unlocks it.
    lock();
    connect(editor, &QObject::destroyed, this, [this] { unlock(); });
}

void frmMain::listAllCharacters() {
    ListAllCharacters(*this);
}

}  // namespace veyra
