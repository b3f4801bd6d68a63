#pragma once

#include <QLineEdit>

namespace veyra {

// A box for a grid number: at most eight characters, digits and decimal points only
// (full-width digits become ASCII ones). Another character typed shows "请您输入数字" and
// is removed again; a ninth character is refused with a message, never cut off silently.
class NumberBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

private:
    void filter(const QString& text);

    QString accepted_;  // the last text the box accepted
};

}  // namespace veyra
