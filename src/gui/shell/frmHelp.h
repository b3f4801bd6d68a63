#pragma once

#include <QWidget>

class QTextBrowser;

namespace veyra {

// The program's help: the HTML pages in the "help" folder of the program folder, shown
// in a browser pane with back, forward and contents buttons. Web addresses in a page
// open through OpenLink.
class frmHelp final : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }
    // Shows a page of the help folder ("index.html" is the contents).
    void showPage(const QString& page);

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes the help

private:
    QTextBrowser* browser_;
};

}  // namespace veyra
