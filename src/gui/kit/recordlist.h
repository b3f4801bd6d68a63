#pragma once

#include <QMenu>

#include "core/records/records.h"
#include "gui/kit/sortablelist.h"

class QAction;

namespace veyra {

class AppContext;
class DbError;

// Says that the user's saved records (lists, favourites) could not all be read, once per
// file, and offers to keep the file aside and start a new, empty one.
void ReportUnreadableRecords(AppContext& context, const DbError& error, QWidget* parent);

// The list of a user record table ("编号", the name or surname, "备注", "时间" and the
// record number), with its pop-up menu "删除"/"编辑". Delete asks first (default No),
// removes the record and refills; edit opens the record editor over the list's window.
class RecordList final : public SortableList {
    Q_OBJECT
public:
    // `nameHeader` is "姓名" or "姓氏"; `deleteName`/`editName` are the menu items' names.
    RecordList(AppContext& context, RecordTable table, const QString& nameHeader,
               const QString& menuName, const QString& deleteName, const QString& editName,
               QWidget* parent = nullptr);

    // Rebuilds the list from its table. When the records cannot all be read, it says so
    // once per file, offers to keep the file aside and start a new one, and shows the rows
    // that could be read.
    void populate();
    // The record number kept in the selected row, or 0.
    qint64 selectedRecordId() const;
    QMenu* popupMenu() const { return menu_; }

    static constexpr int kNameColumn = 1;
    static constexpr int kRecordColumn = 4;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void deleteSelected();
    // Opens the record editor of the selected row over the list's window; the row shows
    // the edit once it is saved.
    void editSelected();
    QList<RecordRow> readRows();

    AppContext& context_;
    RecordTable table_;
    QString nameHeader_;
    QMenu* menu_;
    QAction* delete_;
    QAction* edit_;
};

}  // namespace veyra
