#include "gui/kit/FrmXSzy.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "gui/kit/childwindow.h"
#include "gui/kit/fonts.h"

namespace veyra {

namespace {
constexpr int kTopMargin = 18;  // pixels from the top of the screen (270 twips)
constexpr int kSliderMin = 7;
constexpr int kSliderMax = 28;
constexpr int kSliderStart = 9;  // 11 points
}  // namespace

FrmXSzy::FrmXSzy(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      meaningText_(new QPlainTextEdit(this)),
      sizeSlider_(new QSlider(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("FrmXSzy"));
    setWindowTitle(QStringLiteral("字义"));
    setAccessibleName(QStringLiteral("字义"));
    CloseOnEscape(this);

    meaningText_->setObjectName(QStringLiteral("txtzy"));
    meaningText_->setAccessibleName(QStringLiteral("字义"));
    QPalette palette = meaningText_->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 255));
    palette.setColor(QPalette::Text, Qt::black);
    meaningText_->setPalette(palette);
    meaningText_->setPlainText(QStringLiteral("用鼠选中要解释的字后，这里将显示对应的解释。\n"));

    sizeSlider_->setObjectName(QStringLiteral("Slider1"));
    sizeSlider_->setAccessibleName(QStringLiteral("字号"));
    sizeSlider_->setRange(kSliderMin, kSliderMax);
    sizeSlider_->setValue(kSliderStart);
    sizeSlider_->setTickPosition(QSlider::TicksBelow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(meaningText_, 1);
    layout->addWidget(sizeSlider_);

    connect(sizeSlider_, &QSlider::valueChanged, this, &FrmXSzy::applyFontSize);
    applyFontSize(sizeSlider_->value());
    resize(300, 360);
}

void FrmXSzy::applyFontSize(int sliderValue) {
    QFont font(QString::fromUtf8(kDocumentFont));
    font.setPointSizeF(sliderValue + 2);
    meaningText_->setFont(font);
}

void FrmXSzy::placeAtScreenEdge() {
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QRect frame = frameGeometry();
    move(area.right() - frame.width() + 1, area.top() + kTopMargin);
}

void FrmXSzy::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        placeAtScreenEdge();
    }
}

void FrmXSzy::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

}  // namespace veyra
