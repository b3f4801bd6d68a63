#include "gui/kit/recordlist.h"

#include <QMouseEvent>
#include <QSet>

#include "core/data/dberror.h"
#include "core/data/programfolder.h"
#include "gui/kit/childwindow.h"
#include "gui/kit/guard.h"
#include "gui/kit/messages.h"
#include "gui/kit/recordeditor.h"

namespace veyra {

RecordList::RecordList(AppContext& context, RecordTable table, const QString& nameHeader,
                       const QString& menuName, const QString& deleteName, const QString& editName,
                       QWidget* parent)
    : SortableList(parent),
      context_(context),
      table_(table),
      nameHeader_(nameHeader),
      menu_(new QMenu(this)) {
    menu_->setObjectName(menuName);
    menu_->setTitle(QStringLiteral("pop"));
    delete_ = menu_->addAction(QStringLiteral("删除"));
    delete_->setObjectName(deleteName);
    edit_ = menu_->addAction(QStringLiteral("编辑"));
    edit_->setObjectName(editName);
    connect(delete_, &QAction::triggered, this, &RecordList::deleteSelected);
    connect(edit_, &QAction::triggered, this, &RecordList::editSelected);
}

void RecordList::populate() {
    setColumns({{QStringLiteral("编号"), Qt::AlignLeft},
                {nameHeader_, Qt::AlignLeft},
                {QStringLiteral("备注"), Qt::AlignRight},
                {QStringLiteral("时间"), Qt::AlignRight},
                {QStringLiteral("   "), Qt::AlignRight}});
    QList<QStringList> rows;
    qint64 position = 0;
    for (const RecordRow& r : readRows()) {
        rows.append({RowNumberText(++position), r.name, r.note, r.time, QString::number(r.id)});
    }
    addRows(rows);
}

void ReportUnreadableRecords(AppContext& context, const DbError& error, QWidget* parent) {
    // Said once per file; the rows that could be read are shown either way.
    static QSet<QString> asked;
    const QString path = NamesavePath();
    if (asked.contains(path)) {
        return;
    }
    asked.insert(path);
    const QString question =
        QStringLiteral(
            "保存的姓名记录没能全部读出（文件“%1”：%2）。\n\n要把这个文件原样另存一份，"
            "再新建一个空的记录文件吗？")
            .arg(path, error.description());
    if (!AskYesNo(question, parent)) {
        return;
    }
    RunGuarded(
        [&] {
            const QString aside = SetUserDatabaseAside(context);
            ShowMessage(QStringLiteral("原来的记录文件已另存为“%1”。").arg(aside), {}, parent);
        },
        parent);
}

QList<RecordRow> RecordList::readRows() {
    try {
        return ReadRecords(context_, table_);
    } catch (const DbError& e) {
        ReportUnreadableRecords(context_, e, this);
        return ReadRecordsTolerant(context_, table_);
    }
}

qint64 RecordList::selectedRecordId() const {
    return selectedText(kRecordColumn).toLongLong();
}

void RecordList::mouseReleaseEvent(QMouseEvent* event) {
    SortableList::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        return;
    }
    const bool onRow = rowAt(event->position().toPoint()) >= 0;
    delete_->setEnabled(onRow);
    edit_->setEnabled(onRow);
    menu_->popup(event->globalPosition().toPoint());
}

void RecordList::editSelected() {
    const qint64 id = selectedRecordId();
    if (id == 0) {
        return;
    }
    RecordEditor* editor = table_ == RecordTable::Surnames
                               ? static_cast<RecordEditor*>(new frmxxbj(context_, id))
                               : new frmfxbj(context_, id);
    connect(editor, &RecordEditor::saved, this, &RecordList::populate);
    ShowCentredOver(editor, window());
}

void RecordList::deleteSelected() {
    const qint64 id = selectedRecordId();
    if (id == 0 ||
        !AskYesNo(QStringLiteral("确实要删除“%1”这条记录吗？").arg(selectedText(kNameColumn)),
                  this)) {
        return;
    }
    RunGuarded([&] { DeleteRecord(context_, table_, id); }, this);
    populate();
}

}  // namespace veyra
