#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QScreen;
class QTextEdit;

namespace veyra {

class AppContext;
class MainWindowPort;

// A window opened from the main window that keeps the main window locked while it is
// open and unlocks it when it closes. It first appears centred over the main window.
class MainLockedWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainLockedWindow(MainWindowPort& main);

protected:
    MainWindowPort& mainWindow() const { return *main_; }
    AppContext& context() const;
    // Replaces the whole output document with `text` (CRLF line ends); its first
    // `unbrokenLines` lines are never wrapped.
    void replaceOutput(const QString& text, int unbrokenLines = 0);
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void unlockMain();

    MainWindowPort* main_;
    QPointer<QWidget> mainWidget_;  // guards against a main window that went first
    bool locked_ = false;
    bool placed_ = false;  // centred over the main window when first shown
};

// Esc closes `window`, as it does a dialog, unless a control inside it used the key (an
// open list or a cell being edited).
void CloseOnEscape(QWidget* window);

// Makes `window` a transient window of `owner`'s window: the window manager keeps it above
// its owner (also while the owner is locked), without the owner's lock reaching it.
void MakeTransientFor(QWidget* window, QWidget* owner);

// Shrinks a top-level window whose frame is larger than the free area of `screen` (of the
// window's own screen when null) until it fits, never below the window's minimum size.
// Room for a usual frame (borders and title bar) is kept at least.
void FitInScreen(QWidget* window, const QScreen* screen = nullptr);

// Places a top-level window's frame centred over another's, inside the screen, after
// shrinking a window larger than the screen to fit it.
void CentreOver(QWidget* window, const QWidget* anchor);

// Shows a top-level window centred over another one, as its transient window.
void ShowCentredOver(QWidget* window, QWidget* anchor);

// Checks a name box on every change: a text that is not all Chinese shows "请输入中文"
// and is selected whole, so that the next keystroke replaces it.
void RefuseNonChineseInput(QLineEdit* box);

// Puts a program text with CRLF line ends into a text box as its whole content.
void SetProgramText(QTextEdit* box, const QString& text);

}  // namespace veyra
