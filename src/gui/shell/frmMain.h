#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

#include "gui/kit/mainwindowport.h"
#include "gui/shell/windowkeys.h"

class QAction;
class QLabel;
class QStackedWidget;
class QTextEdit;
class QToolButton;

namespace veyra {

class GridPanel;

// The main window "Veyra": menu bar, the panel of fifteen buttons, the picture / grid
// panel, and the output document txtmain. Other windows are opened by key through a
// registry (RegisterWindows in windows.cpp fills it); an item whose window is not
// registered is disabled with the tooltip "此功能尚未完成". The other windows reach it
// through MainWindowPort.
class frmMain final : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    using WindowFactory = std::function<QWidget*(frmMain&)>;

    explicit frmMain(AppContext& context, QWidget* parent = nullptr);

    QTextEdit* txtmain() const { return document_; }
    GridPanel* gridPanel() const { return gridPanel_; }

    // Picture state: the animated picture Gvbox1 shown, the grid panel Frame2 hidden.
    void setPictureState();
    // Grid state: Frame2 shown, Gvbox1 hidden (entered by the name analysis).
    void setGridState();
    bool isGridState() const;

    // Makes `factory` the maker of the window `key` and enables the items that show it.
    // The window it returns is a top-level window; it is deleted when closed.
    void registerWindow(WindowKey key, WindowFactory factory);
    bool isRegistered(WindowKey key) const;
    // Creates the window if absent, shows it non-modally, raises and activates it.
    void showWindow(WindowKey key);
    // The open window of `key`, or null.
    QWidget* openWindow(WindowKey key) const;

    // The program's help (F1 and "帮助主题").
    void showHelp();

    // MainWindowPort
    AppContext& context() override { return context_; }
    QWidget* widget() override { return this; }
    void replaceOutput(const QString& text, int unbrokenLines = 0) override;
    void appendOutputImage(const QImage& image) override;
    void showGrids(const GridState& state) override;
    void lock() override;
    void unlock() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Moves the frame, title bar included, to the corner of the screen's free area, once the
    // window manager has framed the window (tried up to `triesLeft` more times).
    void placeAtCorner(int triesLeft);
    static constexpr int kCornerTries = 10;
    static constexpr int kCornerRetryMs = 50;

private:
    AppContext& context_;
    void buildMenus();
    void buildButtonPanel(QWidget* panel);
    QWidget* buildSidePanel();
    void loadPicture();
    // Ties a menu item or button to the window it shows; enabled once the key is registered.
    void bindToWindow(QObject* item, WindowKey key);
    void updateBinding(QObject* item, bool available);
    void onPanelButton(int index);
    void runPanelAction(int index);
    void openCharacterEditor();
    void listAllCharacters();
    void closeListedWindows();

    QTextEdit* document_ = nullptr;
    GridPanel* gridPanel_ = nullptr;
    QLabel* picture_ = nullptr;
    QStackedWidget* sideStack_ = nullptr;
    QList<QToolButton*> buttons_;
    std::map<WindowKey, WindowFactory> factories_;
    std::map<WindowKey, QPointer<QWidget>> windows_;
    QList<QPair<QPointer<QObject>, WindowKey>> bindings_;
    int locks_ = 0;  // windows that keep the main window locked
    bool shown_ = false;
};

}  // namespace veyra
