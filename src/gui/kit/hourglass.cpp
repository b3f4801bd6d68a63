#include "gui/kit/hourglass.h"

#include <QApplication>

namespace veyra {

chourglass::chourglass() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

chourglass::~chourglass() {
    QApplication::restoreOverrideCursor();
}

}  // namespace veyra
