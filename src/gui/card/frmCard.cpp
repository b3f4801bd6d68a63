#include "gui/card/frmCard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "card/cardoutput.h"
#include "card/cardpainter.h"
#include "core/naming/namesound.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/filedialog.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"
#include "gui/kit/print.h"
#include "gui/kit/speech.h"

namespace veyra {

NameCardView::NameCardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picCard"));
    setAccessibleName(QStringLiteral("名片"));
    setMinimumSize(320, 360);
}

void NameCardView::setCard(const NameCard& card) {
    card_ = &card;
    setAccessibleDescription(card.name);
    update();
}

QSize NameCardView::sizeHint() const {
    constexpr int width = 640;
    return {width, card_ ? static_cast<int>(NameCardHeight(*card_, width - 32)) + 32 : width};
}

void NameCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE4, 0xE0, 0xD8));
    if (!card_) {
        return;
    }
    const QRectF area = QRectF(rect()).adjusted(16, 16, -16, -16);
    const QRectF placed = NameCardPlacement(*card_, area, Qt::AlignCenter);
    // A soft shadow under the card.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= 4; ++i) {
        painter.setBrush(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(placed.adjusted(-i + 2, -i + 3, i + 1, i + 3), 4 + i, 4 + i);
    }
    PaintNameCard(painter, *card_, placed.topLeft(), placed.width());
}

frmCard::frmCard(const NameCard& card, MainWindowPort* port)
    : QWidget(nullptr, Qt::Window),
      card_(card),
      port_(port),
      mainWidget_(port ? port->widget() : nullptr),
      view_(new NameCardView(this)),
      toDocument_(NamedButton(QStringLiteral("cmdToDocument"), QStringLiteral("放入文档"))) {
    setObjectName(QStringLiteral("frmCard"));
    setWindowTitle(QStringLiteral("名片"));
    setAccessibleName(QStringLiteral("名片"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    view_->setCard(card_);
    createButtons();
    layOut();
    connectSignals();
    resize(initialSize());
}

void frmCard::createButtons() {
    savePictureButton_ = NamedButton(QStringLiteral("cmdSavePicture"), QStringLiteral("保存图片"));
    savePdfButton_ = NamedButton(QStringLiteral("cmdSavePdf"), QStringLiteral("保存PDF"));
    printButton_ = NamedButton(QStringLiteral("cmdPrint"), QStringLiteral("打印"));
    closeButton_ = NamedButton(QStringLiteral("cmdClose"), QStringLiteral("关闭"));
    speakButton_ = NamedButton(QStringLiteral("cmdDu"), QStringLiteral("读一读(&R)"));
    toDocument_->setEnabled(mainWidget_ != nullptr);
}

// The card over a row of buttons, "关闭" at its right end.
void frmCard::layOut() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(savePictureButton_);
    buttons->addWidget(savePdfButton_);
    buttons->addWidget(printButton_);
    buttons->addWidget(toDocument_);
    buttons->addWidget(speakButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(view_, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->addLayout(buttons);
    layout->addLayout(row);
}

void frmCard::connectSignals() {
    connect(savePictureButton_, &QPushButton::clicked, this, &frmCard::savePicture);
    connect(savePdfButton_, &QPushButton::clicked, this, &frmCard::savePdf);
    connect(printButton_, &QPushButton::clicked, this, &frmCard::print);
    connect(toDocument_, &QPushButton::clicked, this, &frmCard::putIntoDocument);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(speakButton_, &QPushButton::clicked, this, &frmCard::speakName);
    if (mainWidget_) {
        connect(mainWidget_, &QObject::destroyed, this, &QWidget::close);
    }
}

// As tall as the card needs at the view's natural width, within the screen; a window cut
// shorter is made narrower too, so that the card still fills it.
QSize frmCard::initialSize() const {
    QSize size = sizeHint();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize free = screen->availableGeometry().size() * 0.92;
        if (size.height() > free.height()) {
            const int width = size.width() * free.height() / size.height();
            size = QSize(std::max(width, minimumSizeHint().width()), free.height());
        }
        size = size.boundedTo(free);
    }
    return size;
}

void frmCard::speakName() {
    // The name's own readings (a surname in its surname reading), with tone digits.
    QStringList syllables;
    for (const CardCharacter& c : card_.characters) {
        const auto s = ParseSyllable(c.reading);
        syllables.append(s ? s->numbered() : c.reading);
    }
    SpeakPinyin(syllables.join(QLatin1Char(' ')), this);
}

void frmCard::setCard(const NameCard& card) {
    card_ = card;
    view_->setCard(card_);
}

void frmCard::savePicture() {
    QString fileName = card_.name + QStringLiteral("名片.png");
    const QString path = GetSaveFileName(this, fileName, QStringLiteral("保存图片"),
                                         QStringLiteral("PNG图片|*.png"));
    if (path.isEmpty()) {
        return;
    }
    const QString failure = WriteNameCardPng(card_, kCardPictureWidth, path);
    if (!failure.isEmpty()) {
        ShowMessage(failure, {}, this);
    }
}

void frmCard::savePdf() {
    QString fileName = card_.name + QStringLiteral("名片.pdf");
    const QString path =
        GetSaveFileName(this, fileName, QStringLiteral("保存PDF"), QStringLiteral("PDF文件|*.pdf"));
    if (path.isEmpty()) {
        return;
    }
    const QString failure = WriteNameCardPdf(card_, path);
    if (!failure.isEmpty()) {
        ShowMessage(failure, {}, this);
    }
}

void frmCard::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(card_.name + QStringLiteral("名片"));
    if (!ChoosePrinter(this, printer)) {
        return;
    }
    if (!PaintNameCardPage(printer, card_)) {
        ShowMessage(QStringLiteral("无法打印名片。"), {}, this);
    }
}

void frmCard::putIntoDocument() {
    if (!mainWidget_) {
        return;
    }
    // Drawn at two and a half times the size it is shown at (480 wide), sharp in print.
    QImage picture = NameCardImage(card_, kCardPictureWidth);
    picture.setDevicePixelRatio(2.5);
    port_->appendOutputImage(picture);
}

void frmCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShowNameCard(QWidget* parent, const NameCard& card, MainWindowPort* port) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<frmCard*>(top);
        if (open && open->isVisible()) {
            open->setCard(card);
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* window = new frmCard(card, port);
    QWidget* owner = port ? port->widget() : parent;
    QWidget* anchor = parent ? parent : owner;
    if (owner) {
        MakeTransientFor(window, owner);
    }
    if (anchor) {
        CentreOver(window, anchor->window());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace veyra
