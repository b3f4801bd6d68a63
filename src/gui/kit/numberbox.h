#pragma once

#include <QLineEdit>

namespace veyra {

// A box for a grid number: at most eight characters, digits and decimal points only.
// Another character typed shows "请您输入数字" and is removed again.
class NumberBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

private:
    void filter(const QString& text);
};

}  // namespace veyra
