#pragma once

#include <QWidget>

namespace veyra {

// The start-up picture: a frameless window holding one picture, centred on the screen.
class frmSplash final : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
};

}  // namespace veyra
