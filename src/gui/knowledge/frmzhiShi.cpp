#include "gui/knowledge/frmzhiShi.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>
#include <array>

#include "core/data/appcontext.h"
#include "core/knowledge/knowledge.h"
#include "gui/kit/fonts.h"
#include "gui/kit/guard.h"

namespace veyra {

namespace {

// The font size is the slider's value + 2 points: 9 points when the window opens.
constexpr int kSliderMin = 4;
constexpr int kSliderMax = 40;
constexpr int kSliderStart = 7;
constexpr int kSizeOffset = 2;
const QColor kBackground(255, 192, 192);
// Alt + letter opens a menu: 姓名知识 (Z), 起名技巧 (J), 其它 (Q).
constexpr char kMnemonics[] = {'Z', 'J', 'Q'};

}  // namespace

frmzhiShi::frmzhiShi(MainWindowPort& main)
    : MainLockedWindow(main),
      menuBar_(new QMenuBar),
      text_(new QTextEdit),
      sizeSlider_(new QSlider(Qt::Horizontal)) {
    setObjectName(QStringLiteral("frmzhiShi"));
    setWindowTitle(QStringLiteral("知识"));

    menuBar_->setObjectName(QStringLiteral("menuBar"));
    menuBar_->setAccessibleName(QStringLiteral("菜单栏"));
    std::array<QMenu*, 3> menus{};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const KnowledgeMenu& m = KnowledgeMenus()[i];
        menus[i] =
            menuBar_->addMenu(m.caption + QStringLiteral("(&%1)").arg(QLatin1Char(kMnemonics[i])));
        menus[i]->setObjectName(QString::fromLatin1(m.objectName));
        menus[i]->setAccessibleName(m.caption);
        menus[i]->menuAction()->setObjectName(QString::fromLatin1(m.objectName) +
                                              QStringLiteral("Action"));
    }
    for (const KnowledgeItem& item : KnowledgeItems()) {
        QAction* action = menus[static_cast<std::size_t>(item.menu)]->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.objectName));
        connect(action, &QAction::triggered, this, [this, &item] { showTopic(item); });
    }

    text_->setObjectName(QStringLiteral("txtzs"));
    text_->setAccessibleName(QStringLiteral("知识"));
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, kBackground);
    text_->setPalette(palette);
    QFont font(QString::fromUtf8(kDocumentFont));
    font.setPointSize(kSliderStart + kSizeOffset);
    text_->document()->setDefaultFont(font);

    sizeSlider_->setObjectName(QStringLiteral("Slider1"));
    sizeSlider_->setAccessibleName(QStringLiteral("字号"));
    sizeSlider_->setRange(kSliderMin, kSliderMax);
    sizeSlider_->setValue(kSliderStart);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(text_, 1);
    auto* sliderRow = new QVBoxLayout;
    sliderRow->setContentsMargins(4, 4, 4, 4);
    sliderRow->addWidget(sizeSlider_);
    layout->addLayout(sliderRow);
    resize(640, 520);

    connect(sizeSlider_, &QSlider::valueChanged, this, &frmzhiShi::setTextSize);
}

void frmzhiShi::showTopic(const KnowledgeItem& item) {
    RunGuarded(
        [&] {
            const KnowledgeText read =
                ReadKnowledgeText(context().reference(), item.table, item.id);
            SetProgramText(text_, read.shown());
            setTextSize(sizeSlider_->value());
        },
        this);
}

void frmzhiShi::setTextSize(int sliderValue) {
    SetDocumentFontSize(text_, sliderValue + kSizeOffset);
}

}  // namespace veyra
