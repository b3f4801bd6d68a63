#include "gui/kit/recordeditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/kit/childwindow.h"
#include "gui/kit/controls.h"
#include "gui/kit/guard.h"
#include "gui/kit/messages.h"

namespace veyra {

RecordEditor::RecordEditor(AppContext& context, RecordTable table, qint64 recordId,
                           const QString& caption, const QString& nameLabel, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      table_(table),
      recordId_(recordId),
      name_(new QLineEdit),
      time_(new QLineEdit),
      note_(new QPlainTextEdit) {
    setAttribute(Qt::WA_DeleteOnClose);
    CloseOnEscape(this);
    setWindowTitle(caption);
    name_->setObjectName(QStringLiteral("text1_0"));
    time_->setObjectName(QStringLiteral("Text3"));
    note_->setObjectName(QStringLiteral("text1_1"));
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel(QStringLiteral("Label2"), nameLabel, name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Label4"), QStringLiteral("时间"), time_), 1, 0);
    grid->addWidget(time_, 1, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Label3"), QStringLiteral("备注"), note_), 2, 0,
                    Qt::AlignTop);
    grid->addWidget(note_, 2, 1);

    auto* ok = NamedButton(QStringLiteral("cmdok"), QStringLiteral("确定"));
    auto* cancel = NamedButton(QStringLiteral("Command1"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(ok, &QPushButton::clicked, this, &RecordEditor::writeBack);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    load();
}

void RecordEditor::load() {
    std::optional<RecordRow> row;
    const bool read = RunGuarded([&] { row = LoadRecord(context_, table_, recordId_); }, this);
    if (read && !row) {
        ShowMessage(QStringLiteral("这条记录已被删除，无法编辑。"), {}, this);
    }
    if (!row) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    name_->setText(row->name);
    time_->setText(row->time);
    note_->setPlainText(row->note);
}

void RecordEditor::writeBack() {
    QString refusal;
    const bool written = RunGuarded(
        [&] {
            refusal = WriteRecord(context_, table_, recordId_, name_->text(), note_->toPlainText(),
                                  time_->text());
        },
        this);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, {}, this);
        time_->setFocus();
        time_->selectAll();
        return;
    }
    if (written) {
        emit saved();
        close();
    }
}

frmfxbj::frmfxbj(AppContext& context, qint64 recordId, QWidget* parent)
    : RecordEditor(context, RecordTable::AnalysedNames, recordId, QStringLiteral("记录编辑"),
                   QStringLiteral("姓名"), parent) {
    setObjectName(QStringLiteral("frmfxbj"));
}

frmxxbj::frmxxbj(AppContext& context, qint64 recordId, QWidget* parent)
    : RecordEditor(context, RecordTable::Surnames, recordId, QStringLiteral("信息编辑"),
                   QStringLiteral("姓氏"), parent) {
    setObjectName(QStringLiteral("frmxxbj"));
}

}  // namespace veyra
