#include "gui/document/frmfind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/messages.h"

namespace veyra {

frmfind::frmfind(QTextEdit* target, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      target_(target),
      findEdit_(new QLineEdit(this)),
      replaceEdit_(new QLineEdit(this)),
      exactCheck_(new QCheckBox(QStringLiteral("全字匹配"), this)) {
    setObjectName(QStringLiteral("frmfind"));
    setWindowTitle(QStringLiteral("查找"));
    setAccessibleName(QStringLiteral("查找"));
    QGridLayout* fields = buildFields();
    QVBoxLayout* buttons = buildButtons();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    connectSignals();
}

// The two boxes with their captions, and "全字匹配" under them.
QGridLayout* frmfind::buildFields() {
    auto* label1 = new QLabel(QStringLiteral("查找内容："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAccessibleName(label1->text());
    label1->setBuddy(findEdit_);
    auto* label2 = new QLabel(QStringLiteral("替换为："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAccessibleName(label2->text());
    label2->setBuddy(replaceEdit_);
    findEdit_->setObjectName(QStringLiteral("text1"));
    findEdit_->setAccessibleName(QStringLiteral("查找内容"));
    replaceEdit_->setObjectName(QStringLiteral("Text2"));
    replaceEdit_->setAccessibleName(QStringLiteral("替换为"));
    exactCheck_->setObjectName(QStringLiteral("Check1"));
    exactCheck_->setAccessibleName(QStringLiteral("全字匹配"));

    auto* fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(findEdit_, 0, 1);
    fields->addWidget(label2, 1, 0);
    fields->addWidget(replaceEdit_, 1, 1);
    fields->addWidget(exactCheck_, 2, 1);
    fields->setColumnMinimumWidth(1, 220);
    return fields;
}

// "查找下一个" (the default), "替换" and "取消" in a column.
QVBoxLayout* frmfind::buildButtons() {
    findNextButton_ = NamedButton(QStringLiteral("Command1"), QStringLiteral("查找下一个"), this);
    replaceButton_ = NamedButton(QStringLiteral("Command3"), QStringLiteral("替换"), this);
    cancelButton_ = NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    findNextButton_->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNextButton_);
    buttons->addWidget(replaceButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    return buttons;
}

void frmfind::connectSignals() {
    connect(findNextButton_, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { findNext(); }, this); });
    connect(replaceButton_, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { replace(); }, this); });
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(findEdit_, &QLineEdit::returnPressed, this,
            [this] { RunGuarded([this] { findNext(); }, this); });
    connect(exactCheck_, &QCheckBox::toggled, this, [this](bool ticked) { exact_ = ticked; });
    // A document that changed (a new analysis, an edit) is searched from its beginning again;
    // only this window's own replacement keeps the position.
    if (target_) {
        connect(target_->document(), &QTextDocument::contentsChanged, this, [this] {
            if (!replacing_) {
                lastFound_ = 0;
            }
        });
    }
}

void frmfind::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmfind::findNext() {
    if (target_.isNull()) {
        return;
    }
    const QString text = target_->toPlainText();
    const QString wanted = findEdit_->text();
    const Qt::CaseSensitivity cs = exact_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Positions are 1-based; the search starts just after the last found position.
    const qsizetype from = lastFound_;
    const qsizetype index = from <= text.size() ? text.indexOf(wanted, from, cs) : -1;
    lastFound_ = index < 0 ? 0 : static_cast<int>(index) + 1;
    if (lastFound_ == 0) {
        ShowMessage(QStringLiteral("未找到搜索文本？！"), {}, this);
        return;
    }
    QTextCursor cursor(target_->document());
    cursor.setPosition(lastFound_ - 1);
    cursor.setPosition(lastFound_ - 1 + static_cast<int>(wanted.size()), QTextCursor::KeepAnchor);
    target_->setTextCursor(cursor);
    target_->setFocus();
}

void frmfind::replace() {
    if (target_.isNull()) {
        return;
    }
    QTextCursor cursor = target_->textCursor();
    replacing_ = true;
    cursor.insertText(replaceEdit_->text());
    replacing_ = false;
    target_->setTextCursor(cursor);
    findNext();
}

}  // namespace veyra
