#pragma once

#include <functional>

#include "core/numerology/lookups.h"
#include "gui/kit/childwindow.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace veyra {

class NumberBox;
class ReferenceTables;

// A small window with a framed input area and "确定"/"取消" that writes one result text
// into the main window's output document and closes.
class ResultWindow : public MainLockedWindow {
    Q_OBJECT
public:
    // `okName`/`cancelName` are the object names of the two buttons.
    ResultWindow(MainWindowPort& main, const QString& objectName, const QString& caption,
                 const QString& frameCaption, const QString& okName, const QString& cancelName);

    // The "确定" button.
    virtual void run() = 0;

protected:
    QGridLayout* inputs() const { return inputs_; }
    // Adds a labelled number box to the input area.
    NumberBox* addNumberBox(const QString& boxName, const QString& labelName,
                            const QString& labelText, int row);
    // Shows `result` in the output document and closes, or shows its message.
    void finish(const LookupResult& result);
    // Runs a look-up on the reference tables under the error guard.
    void runLookup(const std::function<LookupResult(const ReferenceTables&)>& lookup);
    // Shows "数据没填全？！" and returns false when one of the boxes is empty.
    bool requireFilled(std::initializer_list<const QLineEdit*> boxes);
    // The box that has the focus when the window opens.
    void setFirstInput(QWidget* box);
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* inputs_;
    QWidget* firstInput_ = nullptr;
};

// "81数解说": one of the 81 numbers, read for a person or for a business.
class frm81js final : public ResultWindow {
    Q_OBJECT
public:
    explicit frm81js(MainWindowPort& main);
    void run() override;

private:
    NumberBox* numberEdit_;         // txts
    QRadioButton* personalOption_;  // Option1
    QRadioButton* businessOption_;  // Option2
};

// "三才解说": the three-talent configuration of three grid numbers.
class frm3cai final : public ResultWindow {
    Q_OBJECT
public:
    explicit frm3cai(MainWindowPort& main);
    void run() override;

private:
    NumberBox* heavenEdit_;  // txtT
    NumberBox* personEdit_;  // txtR
    NumberBox* earthEdit_;   // txtD
};

// "人格、外格搭配": the pairing of a person grid and an outer grid number.
class frmRw final : public ResultWindow {
    Q_OBJECT
public:
    explicit frmRw(MainWindowPort& main);
    void run() override;

private:
    NumberBox* personEdit_;  // txtR
    NumberBox* outerEdit_;   // txtW
};

// "行业名分析": a business name judged by the sum of its strokes.
class frmGs final : public ResultWindow {
    Q_OBJECT
public:
    explicit frmGs(MainWindowPort& main);
    void run() override;

private:
    QLineEdit* businessNameEdit_;  // txtGs
};

}  // namespace veyra
