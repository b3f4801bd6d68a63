#pragma once

#include <QWidget>

class QPlainTextEdit;
class QSlider;

namespace veyra {

// The meaning zoom window "字义": a light blue text box showing the meaning of the
// character selected in the naming window, with a slider for its font size (slider value
// + 2 points). It places itself at the screen's right edge, near the top, above other
// windows. The naming window writes into txtzy() and unticks its "显示字义" box when
// this window signals closing().
class FrmXSzy final : public QWidget {
    Q_OBJECT
public:
    explicit FrmXSzy(QWidget* parent = nullptr);

    QPlainTextEdit* txtzy() const { return meaningText_; }
    QSlider* slider() const { return sizeSlider_; }

signals:
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeAtScreenEdge();
    void applyFontSize(int sliderValue);

    QPlainTextEdit* meaningText_;
    QSlider* sizeSlider_;
    bool placed_ = false;
};

}  // namespace veyra
