#pragma once

#include <QWidget>

#include "core/records/records.h"

class QLineEdit;
class QPlainTextEdit;

namespace veyra {

class AppContext;

// Corrects a saved record and attaches a note to it. The editor holds the number of the
// record it loaded and writes back to that record, whatever the list selects meanwhile.
class RecordEditor : public QWidget {
    Q_OBJECT
public:
    // Closes itself at once (after a message) when the record no longer exists.
    RecordEditor(AppContext& context, RecordTable table, qint64 recordId, const QString& caption,
                 const QString& nameLabel, QWidget* parent = nullptr);

    qint64 recordId() const { return recordId_; }

signals:
    // The record was written back.
    void saved();

private:
    void load();
    void writeBack();

    AppContext& context_;
    RecordTable table_;
    qint64 recordId_;
    QLineEdit* name_;       // text1(0)
    QLineEdit* time_;       // Text3
    QPlainTextEdit* note_;  // text1(1)
};

// "记录编辑": a record of the names analysed before.
class frmfxbj final : public RecordEditor {
    Q_OBJECT
public:
    frmfxbj(AppContext& context, qint64 recordId, QWidget* parent = nullptr);
};

// "信息编辑": a record of the surnames named before.
class frmxxbj final : public RecordEditor {
    Q_OBJECT
public:
    frmxxbj(AppContext& context, qint64 recordId, QWidget* parent = nullptr);
};

}  // namespace veyra
