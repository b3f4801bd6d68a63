#pragma once

#include "gui/kit/childwindow.h"

class QMenuBar;
class QSlider;
class QTextEdit;

namespace veyra {

struct KnowledgeItem;

// "知识": one of 23 stored texts about naming, chosen from the menu bar, in a text box
// whose font size the slider below it sets.
class frmzhiShi final : public MainLockedWindow {
    Q_OBJECT
public:
    explicit frmzhiShi(MainWindowPort& main);

    // Shows the text of a menu item, replacing what was shown; a missing row shows a
    // short message in its place.
    void showTopic(const KnowledgeItem& item);

private:
    void setTextSize(int sliderValue);

    QMenuBar* menuBar_;
    QTextEdit* text_;      // txtzs
    QSlider* sizeSlider_;  // Slider1
};

}  // namespace veyra
