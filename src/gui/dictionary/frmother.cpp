#include "gui/dictionary/frmother.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/data/appcontext.h"
#include "core/dictionary/listings.h"
#include "core/naming/chardetail.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/fonts.h"
#include "gui/kit/guard.h"
#include "gui/kit/hourglass.h"
#include "gui/kit/messages.h"
#include "gui/kit/numberbox.h"
#include "gui/kit/print.h"
#include "gui/kit/sound.h"

namespace veyra {

namespace {
constexpr int kSliderMin = 7;
constexpr int kSliderMax = 28;
constexpr int kSliderStart = 9;  // 11 points
}  // namespace

frmother::frmother(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      characterEdit_(NamedLineEdit(QStringLiteral("txtChziY"), QStringLiteral("要查的字"))),
      strokesEdit_(new NumberBox),
      result_(new QTextEdit),
      printCopy_(new QTextEdit(this)),
      sizeSlider_(new QSlider(Qt::Horizontal)) {
    setObjectName(QStringLiteral("frmother"));
    setWindowTitle(QStringLiteral("笔画查字、字义查询、列出字库"));
    CloseOnEscape(this);
    setUpInputs();
    setUpResult();
    createButtons();
    layOut();
    connectSignals();
    characterEdit_->setFocus();
    characterEdit_->selectAll();
}

void frmother::setUpInputs() {
    characterEdit_->setText(QStringLiteral("在这里输入要查的字"));
    strokesEdit_->setObjectName(QStringLiteral("txtcHbh"));
    strokesEdit_->setAccessibleName(QStringLiteral("笔画数"));
}

// The result box, its hidden copy for printing and the slider of its text size.
void frmother::setUpResult() {
    result_->setObjectName(QStringLiteral("txtOther"));
    result_->setAccessibleName(QStringLiteral("查询结果"));
    result_->setReadOnly(true);
    result_->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = result_->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 255));
    palette.setColor(QPalette::Text, Qt::black);
    result_->setPalette(palette);
    printCopy_->setObjectName(QStringLiteral("TxtOtherTemp"));
    printCopy_->hide();
    sizeSlider_->setObjectName(QStringLiteral("Slider1"));
    sizeSlider_->setAccessibleName(QStringLiteral("字号"));
    sizeSlider_->setRange(kSliderMin, kSliderMax);
    sizeSlider_->setValue(kSliderStart);
}

void frmother::createButtons() {
    showCharacterButton_ = NamedButton(QStringLiteral("Command3"), QStringLiteral("执行"));
    showStrokesButton_ = NamedButton(QStringLiteral("Command2"), QStringLiteral("执行"));
    listAllButton_ = NamedButton(QStringLiteral("cMdlz"), QStringLiteral("列字库"));
    printButton_ = NamedButton(QStringLiteral("Command4"), QStringLiteral("打印"));
    quitButton_ = NamedButton(QStringLiteral("Command5"), QStringLiteral("退出"));
}

// A group box with one input and its "执行" button.
QGroupBox* frmother::buildInputFrame(const QString& title, const QString& name, QWidget* input,
                                     QPushButton* button) {
    auto* frame = new QGroupBox(title);
    frame->setObjectName(name);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(input, 1);
    row->addWidget(button);
    return frame;
}

// The two input frames side by side, the buttons under them, then the result and the slider.
void frmother::layOut() {
    QGroupBox* characterFrame =
        buildInputFrame(QStringLiteral("查字义及笔画"), QStringLiteral("Frame1"), characterEdit_,
                        showCharacterButton_);
    QGroupBox* strokesFrame = buildInputFrame(QStringLiteral("笔画查字"), QStringLiteral("Frame2"),
                                              strokesEdit_, showStrokesButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(listAllButton_);
    buttons->addWidget(printButton_);
    buttons->addWidget(quitButton_);

    auto* top = new QHBoxLayout;
    top->addWidget(characterFrame, 1);
    top->addWidget(strokesFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(result_, 1);
    layout->addWidget(sizeSlider_);
    resize(640, 520);
}

void frmother::connectSignals() {
    connect(showCharacterButton_, &QPushButton::clicked, this, &frmother::showCharacter);
    connect(characterEdit_, &QLineEdit::returnPressed, this, &frmother::showCharacter);
    connect(showStrokesButton_, &QPushButton::clicked, this, &frmother::showStrokes);
    connect(strokesEdit_, &QLineEdit::returnPressed, this, &frmother::showStrokes);
    connect(listAllButton_, &QPushButton::clicked, this, &frmother::ListAllCharacters);
    connect(printButton_, &QPushButton::clicked, this, &frmother::print);
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(sizeSlider_, &QSlider::valueChanged, this, &frmother::setTextSize);
    RefuseNonChineseInput(characterEdit_);
}

void frmother::ListAllCharacters() {
    chourglass busy;
    result_->clear();
    RunGuarded([&] { SetProgramText(result_, veyra::ListAllCharacters(context_.reference())); },
               this);
    setTextSize(sizeSlider_->value());
}

void frmother::showCharacter() {
    PlayClick();
    result_->clear();
    RunGuarded(
        [&] {
            const CharDetail detail =
                ComposeCharDetail(context_.tables(), characterEdit_->text(), DetailForm::Lookup);
            if (!detail.ok()) {
                ShowMessage(detail.message, {}, this);
                return;
            }
            SetProgramText(result_, detail.text);
        },
        this);
    setTextSize(sizeSlider_->value());
}

void frmother::showStrokes() {
    chourglass busy;
    if (strokesEdit_->text().isEmpty()) {
        ShowMessage(kEmptyStrokesMessage, {}, this);
        return;
    }
    PlayClick();
    result_->clear();
    RunGuarded(
        [&] { SetProgramText(result_, ListByStrokes(context_.tables(), strokesEdit_->text())); },
        this);
    setTextSize(sizeSlider_->value());
}

void frmother::print() {
    if (result_->toPlainText().isEmpty()) {
        ShowMessage(QStringLiteral("没有可打印的内容"), {}, this);
        return;
    }
    printCopy_->setDocument(result_->document()->clone(printCopy_));
    PrintRichText(this, printCopy_, PrintCounter::CharacterLookup);
}

void frmother::setTextSize(int sliderValue) {
    SetDocumentFontSize(result_, sliderValue + 2);
}

}  // namespace veyra
