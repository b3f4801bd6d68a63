#include "gui/shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/numerology/gridpanel.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/fonts.h"
#include "gui/kit/gridpanelview.h"
#include "gui/kit/messages.h"

namespace veyra {

namespace {
const QString kNotBuilt = QStringLiteral("此功能尚未完成");
constexpr double kDocumentPointSize = 10.5;
}  // namespace

frmMain::frmMain(AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Veyra"));
    setAccessibleName(QStringLiteral("Veyra"));
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));

    document_ = new QTextEdit(this);
    document_->setObjectName(QStringLiteral("txtmain"));
    document_->setAccessibleName(QStringLiteral("输出文档"));
    QFont documentFont(QString::fromUtf8(kDocumentFont));
    documentFont.setPointSizeF(kDocumentPointSize);
    document_->setFont(documentFont);
    document_->document()->setDefaultFont(documentFont);
    QPalette palette = document_->palette();
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    palette.setColor(QPalette::Text, Qt::black);
    document_->setPalette(palette);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildSidePanel());
    layout->addWidget(document_, 1);
    setCentralWidget(central);

    buildMenus();

    // 12120 × 9120 twips; placed at the screen corner when first shown.
    resize(808, 608);
    setPictureState();

    // What the databases say in passing (the user's stored character edits left out) is
    // shown over this window once the action at hand is done.
    context_.setNoticeHandler([self = QPointer<frmMain>(this)](const QString& text) {
        QTimer::singleShot(0, self, [self, text] {
            if (self) {
                ShowMessage(text, {}, self);
            }
        });
    });
}

QWidget* frmMain::buildSidePanel() {
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("sidePanel"));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* frame1 = new QFrame(side);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setAccessibleName(QStringLiteral("功能按钮"));
    frame1->setFrameShape(QFrame::StyledPanel);
    buildButtonPanel(frame1);
    column->addWidget(frame1);

    picture_ = new QLabel(side);
    picture_->setObjectName(QStringLiteral("Gvbox1"));
    picture_->setAccessibleName(QStringLiteral("动画图片"));
    picture_->setAlignment(Qt::AlignCenter);
    // The picture shows what room is left; it never makes the panel scroll.
    picture_->setMinimumSize(1, 1);
    loadPicture();

    gridPanel_ = new GridPanel(side);
    sideStack_ = new QStackedWidget(side);
    sideStack_->setObjectName(QStringLiteral("pictureOrGrid"));
    sideStack_->addWidget(picture_);
    sideStack_->addWidget(gridPanel_);
    column->addWidget(sideStack_, 1);
    // On a low screen (or at a large scale) the panel scrolls instead of making the window
    // taller than the screen.
    return VerticalScroller(side, QStringLiteral("sidePanelScroll"), QStringLiteral("功能面板"));
}

void frmMain::loadPicture() {
    const QString path = ProgramFile(QStringLiteral("namegif2.gif"));
    if (QFileInfo::exists(path)) {
        auto* movie = new QMovie(path, QByteArray(), picture_);
        if (movie->isValid()) {
            picture_->setMovie(movie);
            movie->start();
            return;
        }
        delete movie;
    }
    // Without its picture the box shows the program's emblem.
    picture_->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));
}

void frmMain::setPictureState() {
    sideStack_->setCurrentWidget(picture_);
}

void frmMain::setGridState() {
    sideStack_->setCurrentWidget(gridPanel_);
}

bool frmMain::isGridState() const {
    return sideStack_->currentWidget() == gridPanel_;
}

void frmMain::registerWindow(WindowKey key, WindowFactory factory) {
    factories_[key] = std::move(factory);
    for (const auto& [item, itemKey] : bindings_) {
        if (itemKey == key && item) {
            updateBinding(item, true);
        }
    }
}

bool frmMain::isRegistered(WindowKey key) const {
    return factories_.count(key) != 0;
}

void frmMain::showWindow(WindowKey key) {
    QPointer<QWidget>& window = windows_[key];
    if (window.isNull()) {
        const auto factory = factories_.find(key);
        if (factory == factories_.end()) {
            return;
        }
        window = factory->second(*this);
        if (window.isNull()) {
            return;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        MakeTransientFor(window, this);
        CentreOver(window, this);
    }
    window->show();
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
}

QWidget* frmMain::openWindow(WindowKey key) const {
    const auto it = windows_.find(key);
    return it == windows_.end() ? nullptr : it->second.data();
}

void frmMain::showHelp() {
    showWindow(WindowKey::Help);
}

void frmMain::replaceOutput(const QString& text, int unbrokenLines) {
    SetProgramText(document_, text);
    QTextCursor cursor(document_->document());
    for (int line = 0; line < unbrokenLines; ++line) {
        QTextBlockFormat format = cursor.blockFormat();
        format.setNonBreakableLines(true);
        cursor.setBlockFormat(format);
        if (!cursor.movePosition(QTextCursor::NextBlock)) {
            break;
        }
    }
}

void frmMain::appendOutputImage(const QImage& image) {
    QTextDocument* document = document_->document();
    // Named by the picture's own key: one name per picture, never reused in this run.
    const QString name = QStringLiteral("veyra-picture:%1").arg(image.cacheKey());
    document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width() / image.devicePixelRatio());
    format.setHeight(image.height() / image.devicePixelRatio());
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty()) {
        cursor.insertBlock();
    }
    cursor.insertImage(format);
    cursor.insertBlock();
    document_->setTextCursor(cursor);
    document_->ensureCursorVisible();
}

void frmMain::showGrids(const GridState& state) {
    setGridState();
    gridPanel_->setContent(GridPanelContentFor(state));
}

void frmMain::lock() {
    ++locks_;
    setEnabled(false);
}

void frmMain::unlock() {
    if (locks_ > 0 && --locks_ == 0) {
        setEnabled(true);
    }
}

void frmMain::bindToWindow(QObject* item, WindowKey key) {
    bindings_.append({QPointer<QObject>(item), key});
    updateBinding(item, isRegistered(key));
}

void frmMain::updateBinding(QObject* item, bool available) {
    const QString tip = available ? QString() : kNotBuilt;
    if (auto* action = qobject_cast<QAction*>(item)) {
        action->setEnabled(available);
        action->setToolTip(available ? action->text().simplified() : tip);
        action->setStatusTip(tip);
    } else if (auto* widget = qobject_cast<QWidget*>(item)) {
        widget->setEnabled(available);
        widget->setToolTip(available ? widget->accessibleName() : tip);
    }
}

void frmMain::closeListedWindows() {
    // Windows opened by other windows (the naming window, the positioning window) are not
    // in the registry: they are found among the open windows by their object name.
    for (const WindowKey key : ClosingOrder()) {
        if (QWidget* window = openWindow(key)) {
            window->close();
            continue;
        }
        const QString name = QString::fromLatin1(WindowObjectName(key));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != this && top->isVisible() && top->objectName() == name) {
                top->close();
            }
        }
    }
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    placeAtCorner(kCornerTries);
}

void frmMain::placeAtCorner(int triesLeft) {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    // A window manager frames the window after it is shown; until then the frame's size is
    // unknown and a move would put the client at the corner and the title bar above the
    // screen. So the move waits for the frame, a few short tries at most.
    if (frameGeometry() == geometry() && triesLeft > 0 &&
        QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTimer::singleShot(kCornerRetryMs, this,
                           [this, triesLeft] { placeAtCorner(triesLeft - 1); });
        return;
    }
    FitInScreen(this, screen);
    move(screen->availableGeometry().topLeft());
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A window that keeps the main window locked is still at work: it closes first.
    if (locks_ > 0) {
        event->ignore();
        return;
    }
    closeListedWindows();
    event->accept();
}

}  // namespace veyra
