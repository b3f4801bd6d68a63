#pragma once

#include "gui/kit/childwindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextEdit;

namespace veyra {

class AppContext;

class NumberBox;

// "笔画查字、字义查询、列出字库": one character's details and meaning, the characters of
// a stroke count by element, or the whole character table, shown as text to read and print.
class frmother final : public QWidget {
    Q_OBJECT
public:
    explicit frmother(AppContext& context, QWidget* parent = nullptr);

    // "列字库" (and the main window's "列出字库"): the whole table grouped by strokes.
    void ListAllCharacters();
    // "执行" of "查字义及笔画": the typed character's details.
    void showCharacter();
    // "执行" of "笔画查字": the characters of the typed stroke count.
    void showStrokes();
    // "打印"
    void print();

private:
    void setUpInputs();
    void setUpResult();
    void createButtons();
    QGroupBox* buildInputFrame(const QString& title, const QString& name, QWidget* input,
                               QPushButton* button);
    void layOut();
    void connectSignals();
    void setTextSize(int sliderValue);

    AppContext& context_;
    QLineEdit* characterEdit_;                    // txtChziY
    NumberBox* strokesEdit_;                      // txtcHbh
    QTextEdit* result_;                           // txtOther
    QTextEdit* printCopy_;                        // TxtOtherTemp
    QSlider* sizeSlider_;                         // Slider1
    QPushButton* showCharacterButton_ = nullptr;  // Command3
    QPushButton* showStrokesButton_ = nullptr;    // Command2
    QPushButton* listAllButton_ = nullptr;        // cMdlz
    QPushButton* printButton_ = nullptr;          // Command4
    QPushButton* quitButton_ = nullptr;           // Command5
};

}  // namespace veyra
