#include "gui/kit/childwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include "core/data/hanzi.h"
#include "core/data/strokes.h"
#include "core/numerology/report.h"
#include "gui/kit/mainwindowport.h"
#include "gui/kit/messages.h"

namespace veyra {

namespace {
// The frame a window manager puts around a window (borders and title bar), assumed while
// the real one is not yet known.
constexpr int kUsualFrameWidth = 8;
constexpr int kUsualFrameHeight = 32;
}  // namespace

void FitInScreen(QWidget* window, const QScreen* screen) {
    if (screen == nullptr) {
        screen = window->screen();
    }
    if (screen == nullptr) {
        return;
    }
    // Before the window manager has framed the window its frame is unknown (or a bare
    // border); room for a usual one is kept at least.
    const QSize margins = (window->frameGeometry().size() - window->size())
                              .expandedTo(QSize(kUsualFrameWidth, kUsualFrameHeight));
    const QSize room = screen->availableGeometry().size() - margins;
    const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitted != window->size()) {
        window->resize(fitted);
    }
}

// Centres the window's frame over the anchor's, kept inside the screen so that its title
// bar stays reachable.
void CentreOver(QWidget* window, const QWidget* anchor) {
    FitInScreen(window, anchor->screen());
    QRect frame = window->frameGeometry();
    frame.moveCenter(anchor->frameGeometry().center());
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(
            qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(
            qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

namespace {

// Closes the window it watches on an Esc that reached the window itself: a key that no
// control inside used travels up to its window.
class EscapeCloser final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                static_cast<QWidget*>(watched)->close();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeCloser(window));
}

AppContext& MainLockedWindow::context() const {
    return main_->context();
}

MainLockedWindow::MainLockedWindow(MainWindowPort& main)
    : QWidget(nullptr, Qt::Window), main_(&main), mainWidget_(main.widget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    MakeTransientFor(this, mainWidget_);
    CloseOnEscape(this);
}

void MainLockedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mainWidget_) {
        return;
    }
    if (!placed_) {
        placed_ = true;
        CentreOver(this, mainWidget_);
    }
    if (!locked_) {
        locked_ = true;
        main_->lock();
    }
}

void MainLockedWindow::unlockMain() {
    if (locked_ && mainWidget_) {
        main_->unlock();
    }
    locked_ = false;
}

void MainLockedWindow::closeEvent(QCloseEvent* event) {
    unlockMain();
    QWidget::closeEvent(event);
}

void MainLockedWindow::replaceOutput(const QString& text, int unbrokenLines) {
    if (mainWidget_) {
        main_->replaceOutput(text, unbrokenLines);
    }
}

namespace {

// Keeps a window transient for its owner: showing a parentless widget resets its native
// window's transient parent, so it is set again on every show.
class TransientKeeper final : public QObject {
public:
    TransientKeeper(QWidget* window, QWidget* owner) : QObject(window), owner_(owner->window()) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && owner_) {
            apply(static_cast<QWidget*>(watched));
        }
        return false;
    }

    void apply(QWidget* window) const {
        if (QWindow* handle = window->windowHandle()) {
            handle->setTransientParent(owner_->windowHandle());
        }
    }

private:
    QPointer<QWidget> owner_;
};

}  // namespace

void MakeTransientFor(QWidget* window, QWidget* owner) {
    if (window == nullptr || owner == nullptr) {
        return;
    }
    // Window managers keep only dialog-type windows above the window they belong to; the
    // window keeps its minimise and maximise buttons.
    if (!window->testAttribute(Qt::WA_WState_Created) && window->windowType() == Qt::Window) {
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    window->winId();  // the native windows exist from here on
    owner->window()->winId();
    auto* keeper = new TransientKeeper(window, owner);
    window->installEventFilter(keeper);
    keeper->apply(window);
}

void ShowCentredOver(QWidget* window, QWidget* anchor) {
    MakeTransientFor(window, anchor);
    CentreOver(window, anchor);
    window->show();
}

void RefuseNonChineseInput(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const QString name = NormalizeTyped(text);
        if (!name.isEmpty() && !IsHanText(name)) {
            ShowMessage(NotHanMessage(name), {}, box->window());
            box->selectAll();
        }
    });
}

void SetProgramText(QTextEdit* box, const QString& text) {
    box->setPlainText(WithLineFeeds(text));
}

}  // namespace veyra
