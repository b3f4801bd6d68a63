#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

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
// registered is disabled with the tooltip "此功能尚未完成".
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    using WindowFactory = std::function<QWidget*(frmMain&)>;

    explicit frmMain(QWidget* parent = nullptr);

    QTextEdit* txtmain() const { return txtmain_; }
    GridPanel* gridPanel() const { return gridPanel_; }

    // Picture state: the animated picture Gvbox1 shown, the grid panel Frame2 hidden.
    void setPictureState();
    // Grid state: Frame2 shown, Gvbox1 hidden (entered by the name analysis).
    void setGridState();
    bool isGridState() const;

    // Makes `factory` the maker of the window `key` and enables the items that show it.
    // The window it returns is a top-level window; it is deleted when closed.
    void registerWindow(const QString& key, WindowFactory factory);
    bool isRegistered(const QString& key) const;
    // Creates the window if absent, shows it non-modally, raises and activates it.
    void showWindow(const QString& key);
    // The open window of `key`, or null.
    QWidget* openWindow(const QString& key) const;

    // The program's help (F1 and "帮助主题").
    void showHelp();

    // Keys of the windows that closing the main window closes, in closing order.
    static const QStringList& closingOrder();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildButtonPanel(QWidget* panel);
    QWidget* buildSidePanel();
    void loadPicture();
    // Ties a menu item or button to the window it shows; enabled once the key is registered.
    void bindToWindow(QObject* item, const QString& key);
    void updateBinding(QObject* item, bool available);
    void onPanelButton(int index);
    void runPanelAction(int index);
    void openCharacterEditor();
    void listAllCharacters();
    void closeListedWindows();

    QTextEdit* txtmain_ = nullptr;
    GridPanel* gridPanel_ = nullptr;
    QLabel* gvbox1_ = nullptr;
    QStackedWidget* sideStack_ = nullptr;
    QList<QToolButton*> buttons_;
    QHash<QString, WindowFactory> factories_;
    QHash<QString, QPointer<QWidget>> windows_;
    QList<QPair<QPointer<QObject>, QString>> bindings_;
    bool shown_ = false;
};

}  // namespace veyra
