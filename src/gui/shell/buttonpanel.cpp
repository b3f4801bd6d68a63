// The panel of fifteen buttons on the left of the main window.
#include <QGridLayout>
#include <QIcon>
#include <QToolButton>

#include "gui/document/documentcommands.h"
#include "gui/kit/guard.h"
#include "gui/kit/sound.h"
#include "gui/shell/frmMain.h"

namespace veyra {

namespace {

struct PanelButton {
    int index;
    const char* caption;  // stored with its blanks
    int row;              // place in the three-by-five panel
    int column;
    bool showsWindow;  // false for the buttons with an action of their own
    WindowKey window;  // the window the button shows or works with
};

// Rows and columns follow the buttons' places (left 90/120, 1275, 2430; top 390 … 5190).
constexpr PanelButton kButtons[] = {
    {0, "  起   名   ", 0, 0, true, WindowKey::NameEntry},
    {1, " 81数解说    ", 0, 2, true, WindowKey::Number81},
    {2, "人外格搭配     ", 3, 0, true, WindowKey::Pairing},
    {3, " 成语查询     ", 4, 1, true, WindowKey::Idioms},
    {4, "个人名分析     ", 1, 0, true, WindowKey::Analysis},
    {5, " 三才解说     ", 4, 0, true, WindowKey::ThreeTalent},
    {6, " 字义查询     ", 0, 1, true, WindowKey::CharacterLookup},
    {7, "  关   于   ", 3, 2, true, WindowKey::About},
    {8, "行业名分析     ", 2, 0, true, WindowKey::Business},
    {9, "  退   出   ", 4, 2, false, WindowKey::NameEntry},
    {10, " 编辑字库     ", 1, 1, true, WindowKey::CharacterEditor},
    {11, " 列出字库     ", 2, 1, true, WindowKey::CharacterLookup},
    {12, " 笔画查字     ", 3, 1, true, WindowKey::CharacterLookup},
    {13, " 起名知识     ", 2, 2, true, WindowKey::Knowledge},
    {14, "  放   大   ", 1, 2, false, WindowKey::NameEntry},
    {15, " 智能起名     ", 5, 0, true, WindowKey::Suggestions},
};

constexpr int kQuitButton = 9;
constexpr int kEditorButton = 10;
constexpr int kListAllButton = 11;
constexpr int kEnlargeButton = 14;

}  // namespace

void frmMain::buildButtonPanel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    buttons_.resize(std::size(kButtons));
    for (const PanelButton& b : kButtons) {
        const QString caption = QString::fromUtf8(b.caption);
        auto* button = new QToolButton(panel);
        button->setObjectName(QStringLiteral("FlatBttn_%1").arg(b.index));
        // The caption keeps its inner blanks ("关   于"); the outer ones only padded the
        // caption beside the icon and would push it off centre under the icon.
        button->setText(caption.trimmed());
        button->setProperty("storedCaption", caption);
        button->setAccessibleName(caption.trimmed());
        button->setIcon(
            QIcon(QStringLiteral(":/icons/btn%1.png").arg(b.index, 2, 10, QLatin1Char('0'))));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setMinimumSize(76, 62);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] { onPanelButton(index); });
        grid->addWidget(button, b.row, b.column);
        buttons_[index] = button;
        if (b.showsWindow) {
            bindToWindow(button, b.window);
        } else {
            button->setToolTip(caption.trimmed());
        }
    }
}

void frmMain::onPanelButton(int index) {
    PlayClick();
    RunGuarded([this, index] { runPanelAction(index); }, this);
    if (index != kQuitButton) {
        setPictureState();
    }
}

void frmMain::runPanelAction(int index) {
    switch (index) {
        case kQuitButton:
            close();
            return;
        case kEditorButton:
            openCharacterEditor();
            return;
        case kListAllButton:  // shows the look-up window with the whole table in it
            listAllCharacters();
            return;
        case kEnlargeButton:
            EnlargeText(document_);
            return;
        default:
            showWindow(kButtons[index].window);
            return;
    }
}

}  // namespace veyra
