// The panel of fifteen buttons on the left of the main window.
#include <QGridLayout>
#include <QIcon>
#include <QToolButton>

#include "app/frmMain.h"
#include "app/guard.h"
#include "app/sound.h"
#include "document/documentcommands.h"

namespace veyra {

namespace {

struct PanelButton {
    int index;
    const char* caption;  // stored with its blanks
    int row;              // place in the three-by-five panel
    int column;
    const char* windowKey;  // the window the button shows; empty for other actions
};

// Rows and columns follow the buttons' places (left 90/120, 1275, 2430; top 390 … 5190).
constexpr PanelButton kButtons[] = {
    {0, " Veyra     ", 0, 0, "frmN1"},
    {1, " 81数解说    ", 0, 2, "frm81js"},
    {2, "人外格搭配     ", 3, 0, "frmRw"},
    {3, " 成语查寻     ", 4, 1, "frmcy"},
    {4, "个人名分析     ", 1, 0, "frmXmFx"},
    {5, " 三才解说     ", 4, 0, "frm3cai"},
    {6, " 字义查询     ", 0, 1, "frmOther"},
    {7, "  关   于   ", 3, 2, "frmAbout"},
    {8, "行业名分析     ", 2, 0, "frmGs"},
    {9, "  退   出   ", 4, 2, ""},
    {10, " 编辑字库     ", 1, 1, "frmZkbj"},
    {11, " 列出字库     ", 2, 1, "frmOther"},
    {12, " 笔画查字     ", 3, 1, "frmOther"},
    {13, " 起名知识   好 ", 2, 2, "frmzs"},
    {14, "  放   大   ", 1, 2, ""},
};

constexpr int kQuitButton = 9;
constexpr int kEditorButton = 10;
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
        button->setIcon(QIcon(QStringLiteral(":/icons/btn%1.png").arg(b.index, 2, 10, QLatin1Char('0'))));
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
        if (b.windowKey[0] != '\0') {
            bindToWindow(button, QString::fromLatin1(b.windowKey));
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
        case kEnlargeButton:
            EnlargeText(txtmain_);
            return;
        default:
            showWindow(QString::fromLatin1(kButtons[index].windowKey));
            return;
    }
}

}  // namespace veyra
