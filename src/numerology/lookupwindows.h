#pragma once

#include <functional>

#include "numerology/childwindow.h"
#include "numerology/lookups.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace veyra {

class Database;
class NumberBox;

// A small window with a framed input area and "确定"/"取消" that writes one result text
// into the main window's output document and closes.
class ResultWindow : public MainLockedWindow {
    Q_OBJECT
public:
    // `okName`/`cancelName` are the object names of the two buttons.
    ResultWindow(frmMain& main, const QString& objectName, const QString& caption,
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
    // Runs a look-up on the reference database under the error guard.
    void runLookup(const std::function<LookupResult(Database&)>& lookup);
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
    explicit frm81js(frmMain& main);
    void run() override;

private:
    NumberBox* txts;
    QRadioButton* Option1;
    QRadioButton* Option2;
};

// "三才解说": the three-talent configuration of three grid numbers.
class frm3cai final : public ResultWindow {
    Q_OBJECT
public:
    explicit frm3cai(frmMain& main);
    void run() override;

private:
    NumberBox* txtT;
    NumberBox* txtR;
    NumberBox* txtD;
};

// "人格、外格搭配": the pairing of a person grid and an outer grid number.
class frmRw final : public ResultWindow {
    Q_OBJECT
public:
    explicit frmRw(frmMain& main);
    void run() override;

private:
    NumberBox* txtR;
    NumberBox* txtW;
};

// "行业名分析": a business name judged by the sum of its strokes.
class frmGs final : public ResultWindow {
    Q_OBJECT
public:
    explicit frmGs(frmMain& main);
    void run() override;

private:
    QLineEdit* txtGs;
};

}  // namespace veyra
