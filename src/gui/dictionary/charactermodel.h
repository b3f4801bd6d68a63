#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "core/dictionary/characteredits.h"

namespace veyra {

// The rows of the character table as an editable table: 汉字, 读音, 笔画, 五行. A change is
// handed to `store`, which writes it (or throws with the reason) before the model shows it;
// a new row is kept until its character is filled in. `remove` deletes a stored row.
class CharacterModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using Store = std::function<void(CharacterRecord&)>;
    using Remove = std::function<void(qint64 id)>;

    CharacterModel(std::vector<CharacterRecord> rows, Store store, Remove remove,
                   QObject* parent = nullptr);

    enum Column { Character, Reading, Strokes, Element, ColumnCount };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const CharacterRecord& record(int row) const { return rows_[static_cast<std::size_t>(row)]; }

signals:
    // A change was refused; `message` says why.
    void refused(const QString& message);

private:
    std::vector<CharacterRecord> rows_;
    Store store_;
    Remove remove_;
};

}  // namespace veyra
