#include "gui/shell/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "core/version.h"

namespace veyra {

namespace {

// The picture with the program's version and "正在启动……" in its lower left corner.
QPixmap withVersion(QPixmap picture) {
    if (picture.isNull()) {
        return picture;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0x7a, 0x5a, 0x3a));
    painter.drawText(QPoint(42, 252),
                     QStringLiteral("Ver%1   正在启动……").arg(QString::fromLatin1(kVersion)));
    return picture;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleName(QStringLiteral("Veyra 正在启动"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setAccessibleName(QStringLiteral("Veyra 姓名五格"));
    picture->setPixmap(withVersion(QPixmap(QStringLiteral(":/images/splash.png"))));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

}  // namespace veyra
