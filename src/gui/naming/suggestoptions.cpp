#include "gui/naming/suggestoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/birth/bazi.h"
#include "gui/kit/birthinput.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"

namespace veyra {

namespace {

const QString kElementNames = QStringLiteral("金木水火土");

QComboBox* NamedCombo(const QString& name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

}  // namespace

SuggestOptionsPanel::SuggestOptionsPanel(QWidget* parent)
    : QScrollArea(parent),
      surnameEdit_(NamedLineEdit(QStringLiteral("txtZnXing"), QStringLiteral("姓"))),
      oneCharacter_(new QRadioButton(QStringLiteral("单字名"))),
      twoCharacters_(new QRadioButton(QStringLiteral("双字名"))),
      genderBox_(NamedCombo(QStringLiteral("cboZnXb"),
                            {QStringLiteral("不限"), QStringLiteral("男"), QStringLiteral("女")})),
      styleBox_(
          NamedCombo(QStringLiteral("cboZnFg"),
                     {QStringLiteral("不限"), QStringLiteral("古雅"), QStringLiteral("现代")})),
      fixedEdit_(NamedLineEdit(QStringLiteral("txtZnZb"), QStringLiteral("字辈"))),
      fixedPlaceBox_(NamedCombo(QStringLiteral("cboZnZbWz"),
                                {QStringLiteral("在第一字"), QStringLiteral("在第二字")})),
      avoidEdit_(NamedLineEdit(QStringLiteral("txtZnBi"), QStringLiteral("避开的字或读音"))),
      commonCheck_(NamedCheckBox(QStringLiteral("chkZnCy"), QStringLiteral("只用常用字"), true)),
      classicsCheck_(NamedCheckBox(QStringLiteral("chkZnGj"), QStringLiteral("只取诗经、楚辞"))),
      minimumBox_(new QSpinBox),
      birthBox_(new BirthInputBox),
      fromBirthButton_(NamedButton(QStringLiteral("cmdZnBz"), QStringLiteral("按八字补五行"))),
      suggestButton_(NamedButton(QStringLiteral("cmdZnQm"), QStringLiteral("起名"))) {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildConditions());
    column->addWidget(birthBox_);
    setObjectName(QStringLiteral("scrZnTj"));
    setWidget(pane);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the conditions need: only their height scrolls.
    setMinimumWidth(pane->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width());
    connectChanges();
}

QWidget* SuggestOptionsPanel::buildConditions() {
    surnameEdit_->setMaxLength(2);
    RefuseNonChineseInput(surnameEdit_);
    fixedEdit_->setMaxLength(1);
    fixedEdit_->setMaximumWidth(48);
    oneCharacter_->setObjectName(QStringLiteral("optZnDan"));
    twoCharacters_->setObjectName(QStringLiteral("optZnShuang"));
    oneCharacter_->setAccessibleName(oneCharacter_->text());
    twoCharacters_->setAccessibleName(twoCharacters_->text());
    twoCharacters_->setChecked(true);
    avoidEdit_->setPlaceholderText(QStringLiteral("如：建国 jian"));
    avoidEdit_->setToolTip(
        QStringLiteral("长辈名字里的字，或不要的读音（拼音不带声调），用空格隔开"));
    minimumBox_->setObjectName(QStringLiteral("spnZnFen"));
    minimumBox_->setRange(0, 100);
    minimumBox_->setSuffix(QStringLiteral(" 分"));
    styleBox_->setToolTip(QStringLiteral("古雅、现代：不用读来显旧的字，并偏向这种风格"));
    fixedPlaceBox_->setAccessibleName(QStringLiteral("字辈位置"));

    auto* box = new QGroupBox(QStringLiteral("条件"));
    box->setObjectName(QStringLiteral("fraZnTj"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnXing"), QStringLiteral("姓"), surnameEdit_), 0,
                    0);
    grid->addWidget(surnameEdit_, 0, 1);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(oneCharacter_);
    lengthRow->addWidget(twoCharacters_);
    grid->addLayout(lengthRow, 0, 2, 1, 2);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnXb"), QStringLiteral("性别"), genderBox_), 1,
                    0);
    grid->addWidget(genderBox_, 1, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnFg"), QStringLiteral("风格"), styleBox_), 1, 2);
    grid->addWidget(styleBox_, 1, 3);
    // The generation character's row is the last one on screen but comes after the style in
    // the Tab order, as it always has.
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnZb"), QStringLiteral("字辈"), fixedEdit_), 5,
                    0);
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(fixedEdit_);
    fixedRow->addWidget(fixedPlaceBox_);
    fixedRow->addStretch();
    grid->addLayout(fixedRow, 5, 1, 1, 3);
    auto* elementLabel = new QLabel(QStringLiteral("五行"));
    elementLabel->setObjectName(QStringLiteral("lblZnWx"));
    grid->addWidget(elementLabel, 2, 0);
    grid->addLayout(buildElementRow(), 2, 1, 1, 3);
    grid->addWidget(BuddyLabel(QStringLiteral("lblZnBi"), QStringLiteral("避开"), avoidEdit_), 3,
                    0);
    grid->addWidget(avoidEdit_, 3, 1, 1, 3);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(commonCheck_);
    checkRow->addWidget(classicsCheck_);
    checkRow->addStretch();
    grid->addLayout(checkRow, 4, 0, 1, 3);
    auto* minimumRow = new QHBoxLayout;
    minimumRow->addWidget(
        BuddyLabel(QStringLiteral("lblZnFen"), QStringLiteral("最低分"), minimumBox_));
    minimumRow->addWidget(minimumBox_);
    grid->addLayout(minimumRow, 4, 3);
    grid->addWidget(suggestButton_, 6, 0, 1, 4);
    suggestButton_->setDefault(true);
    return box;
}

QLayout* SuggestOptionsPanel::buildElementRow() {
    auto* row = new QHBoxLayout;
    for (int e = 0; e < 5; ++e) {
        elementChecks_[e] =
            NamedCheckBox(QStringLiteral("chkZnWx%1").arg(e), kElementNames.mid(e, 1));
        row->addWidget(elementChecks_[e]);
    }
    row->addWidget(fromBirthButton_);
    row->addStretch();
    fromBirthButton_->setEnabled(false);
    return row;
}

void SuggestOptionsPanel::connectChanges() {
    connect(suggestButton_, &QPushButton::clicked, this, &SuggestOptionsPanel::suggestRequested);
    connect(surnameEdit_, &QLineEdit::returnPressed, this, &SuggestOptionsPanel::suggestRequested);
    connect(fromBirthButton_, &QPushButton::clicked, this,
            &SuggestOptionsPanel::takeElementsFromBirth);
    connect(birthBox_, &BirthInputBox::changed, this,
            [this] { fromBirthButton_->setEnabled(birthBox_->chart().has_value()); });
    for (QRadioButton* b : {oneCharacter_, twoCharacters_}) {
        connect(b, &QRadioButton::toggled, this, &SuggestOptionsPanel::changed);
    }
    for (QComboBox* b : {genderBox_, styleBox_, fixedPlaceBox_}) {
        connect(b, &QComboBox::currentIndexChanged, this, &SuggestOptionsPanel::changed);
    }
    for (QCheckBox* b : elementChecks_) {
        connect(b, &QCheckBox::toggled, this, &SuggestOptionsPanel::changed);
    }
    for (QCheckBox* b : {commonCheck_, classicsCheck_}) {
        connect(b, &QCheckBox::toggled, this, &SuggestOptionsPanel::changed);
    }
    connect(minimumBox_, &QSpinBox::valueChanged, this, &SuggestOptionsPanel::changed);
    connect(fixedEdit_, &QLineEdit::textChanged, this, &SuggestOptionsPanel::changed);
    connect(avoidEdit_, &QLineEdit::textChanged, this, &SuggestOptionsPanel::changed);
}

SuggestOptions SuggestOptionsPanel::options(int top) const {
    SuggestOptions o;
    o.length = oneCharacter_->isChecked() ? 1 : 2;
    o.gender = static_cast<SuggestGender>(genderBox_->currentIndex());
    o.style = static_cast<SuggestStyle>(styleBox_->currentIndex());
    const QString fixed = fixedEdit_->text().trimmed();
    if (fixedPlaceBox_->currentIndex() == 0 || o.length == 1) {
        o.first = fixed;
    } else {
        o.second = fixed;
    }
    for (int e = 0; e < 5; ++e) {
        if (elementChecks_[e]->isChecked()) {
            o.elements.append(kElementNames.mid(e, 1));
        }
    }
    o.avoid = avoidEdit_->text();
    o.commonOnly = commonCheck_->isChecked();
    o.classicsOnly = classicsCheck_->isChecked();
    o.minimumScore = minimumBox_->value();
    o.top = top;
    return o;
}

QString SuggestOptionsPanel::surname() const {
    return surnameEdit_->text();
}

void SuggestOptionsPanel::focusSurname() {
    surnameEdit_->setFocus();
}

void SuggestOptionsPanel::takeElementsFromBirth() {
    const auto& chart = birthBox_->chart();
    if (!chart) {
        return;
    }
    QStringList wanted;
    for (const Element e : WantedElements(*chart)) {
        wanted.append(ElementName(e));
    }
    // One rerun for the whole change, not one per box.
    for (int e = 0; e < 5; ++e) {
        const QSignalBlocker quiet(elementChecks_[e]);
        elementChecks_[e]->setChecked(wanted.contains(kElementNames.mid(e, 1)));
    }
    emit changed();
}

}  // namespace veyra
