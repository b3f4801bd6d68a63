#include "gui/dictionary/charactermodel.h"

#include <exception>

#include "core/data/dberror.h"

namespace veyra {

CharacterModel::CharacterModel(std::vector<CharacterRecord> rows, Store store, Remove remove,
                               QObject* parent)
    : QAbstractTableModel(parent),
      rows_(std::move(rows)),
      store_(std::move(store)),
      remove_(std::move(remove)) {}

int CharacterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CharacterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CharacterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const CharacterRecord& r = record(index.row());
    switch (index.column()) {
        case Character:
            return r.zi;
        case Reading:
            return r.pinyin;
        case Strokes:
            if (role == Qt::EditRole)
                return r.strokes;
            return r.strokes == 0 ? QString() : QString::number(r.strokes);
        case Element:
            return r.element;
    }
    return {};
}

QVariant CharacterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    static const char* kHeadings[] = {"汉字", "读音", "笔画", "五行"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kHeadings[section])
                                                 : QVariant();
}

Qt::ItemFlags CharacterModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CharacterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    CharacterRecord changed = record(index.row());
    const QString text = value.toString().trimmed();
    switch (index.column()) {
        case Character:
            changed.zi = text;
            break;
        case Reading:
            changed.pinyin = text;
            break;
        case Strokes:
            changed.strokes = text.toLongLong();
            break;
        case Element:
            changed.element = text;
            break;
        default:
            return false;
    }
    // A new row waits for its character, strokes and element before it is stored.
    const bool complete = CheckCharacter(changed).isEmpty() || changed.id != 0;
    try {
        if (complete) {
            store_(changed);
        }
    } catch (const DbError& e) {
        emit refused(e.userText());
        return false;
    } catch (const std::exception& e) {
        emit refused(QString::fromUtf8(e.what()));
        return false;
    }
    rows_[static_cast<std::size_t>(index.row())] = changed;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

bool CharacterModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1) {
        return false;
    }
    beginInsertRows(parent, row, row + count - 1);
    rows_.insert(rows_.begin() + row, static_cast<std::size_t>(count), CharacterRecord{});
    endInsertRows();
    return true;
}

bool CharacterModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) {
        return false;
    }
    try {
        for (int i = row; i < row + count; ++i) {
            if (record(i).id != 0) {
                remove_(record(i).id);
            }
        }
    } catch (const DbError& e) {
        emit refused(e.userText());
        return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

}  // namespace veyra
