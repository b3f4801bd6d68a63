#pragma once

#include <QMainWindow>

class QTextEdit;

namespace veyra {

// The main window: the hub that opens every other window and holds the output document.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

private:
    QTextEdit* txtmain_;
};

}  // namespace veyra
