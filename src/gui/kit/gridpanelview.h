#pragma once

#include <QGroupBox>
#include <array>

class QLabel;

namespace veyra {

struct GridPanelContent;

// The main window's grid panel "姓名五格" (objectName "Frame2"): the name's characters
// top to bottom with their stroke counts, and the five grids with their elements, laid
// out like the text diagram (天格, 人格, 地格 on the right, 外格 on the left, 总格 below).
class GridPanel final : public QGroupBox {
    Q_OBJECT
public:
    explicit GridPanel(QWidget* parent = nullptr);

    // Fills every label; character slots marked not visible are hidden.
    void setContent(const GridPanelContent& content);

private:
    std::array<QLabel*, 4> chars_{};
    std::array<QLabel*, 4> strokes_{};
    QLabel* numbers_[5]{};   // 天 人 地 总 外
    QLabel* elements_[5]{};  // 天 人 地 总 外
};

}  // namespace veyra
