#include "gui/idioms/idiommodel.h"

#include "core/data/appcontext.h"
#include "gui/kit/guard.h"

namespace veyra {

namespace {

// The text column shown in a grid column; null for the number.
QString Idiom::*member(int column) {
    switch (column) {
        case IdiomModel::Source:
            return &Idiom::source;
        case IdiomModel::Meaning:
            return &Idiom::meaning;
        case IdiomModel::Pinyin:
            return &Idiom::pinyin;
        case IdiomModel::Text:
            return &Idiom::idiom;
        case IdiomModel::Code:
            return &Idiom::code;
        default:
            return nullptr;
    }
}

QString cellText(const Idiom& idiom, int column) {
    return column == IdiomModel::Number ? QString::number(idiom.id) : idiom.*member(column);
}

}  // namespace

IdiomModel::IdiomModel(AppContext& context, QWidget* messageParent, QObject* parent)
    : QAbstractTableModel(parent), context_(context), messageParent_(messageParent) {}

void IdiomModel::setIdioms(std::vector<Idiom> idioms) {
    beginResetModel();
    idioms_ = std::move(idioms);
    endResetModel();
}

QString IdiomModel::heading(int column) {
    static const QString kHeadings[] = {QStringLiteral("出处"), QStringLiteral("意义"),
                                        QStringLiteral("读音"), QStringLiteral("成语"),
                                        QStringLiteral("编号"), QStringLiteral("查代")};
    return column >= 0 && column < ColumnCount ? kHeadings[column] : QString();
}

int IdiomModel::widthTwips(int column) {
    static const int kWidths[] = {3500, 4000, 2100, 900, 900, 750};
    return column >= 0 && column < ColumnCount ? kWidths[column] : 0;
}

int IdiomModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : newRow() + 1;
}

int IdiomModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant IdiomModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)) {
        return {};
    }
    if (index.row() >= newRow()) {
        return role == Qt::ToolTipRole ? QVariant() : QVariant(QString());
    }
    const Idiom& idiom = idioms_[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole) {
        // The columns' fixed widths cut long texts off: the whole text on hover.
        return index.column() == Number || index.column() == Code
                   ? QVariant()
                   : QVariant(cellText(idiom, index.column()));
    }
    return cellText(idiom, index.column());
}

QVariant IdiomModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return heading(section);
    }
    // The row selectors: the new-idiom row is marked with a star.
    return section == newRow() ? QStringLiteral("*") : QString();
}

Qt::ItemFlags IdiomModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != Number) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool IdiomModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == Number) {
        return false;
    }
    const QString text = value.toString();
    const int row = index.row();
    if (row >= newRow()) {
        if (text.isEmpty()) {
            return false;  // nothing typed: no new idiom
        }
        Idiom added;
        added.*member(index.column()) = text;
        const bool written = RunGuarded(
            [&] { added.id = InsertIdiom(context_.reference(), added); }, messageParent_);
        if (!written) {
            return false;
        }
        beginInsertRows({}, row + 1, row + 1);
        idioms_.push_back(added);
        endInsertRows();
        emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
        emit headerDataChanged(Qt::Vertical, row, row + 1);
        return true;
    }
    Idiom edited = idioms_[static_cast<std::size_t>(row)];
    if (edited.*member(index.column()) == text) {
        return true;
    }
    edited.*member(index.column()) = text;
    if (!RunGuarded([&] { UpdateIdiom(context_.reference(), edited); }, messageParent_)) {
        return false;
    }
    idioms_[static_cast<std::size_t>(row)] = edited;
    emit dataChanged(index, index);
    return true;
}

bool IdiomModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > newRow()) {
        return false;
    }
    std::vector<std::int64_t> ids;
    for (int r = row; r < row + count; ++r) {
        ids.push_back(idioms_[static_cast<std::size_t>(r)].id);
    }
    if (!RunGuarded([&] { DeleteIdioms(context_.reference(), ids); }, messageParent_)) {
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    idioms_.erase(idioms_.begin() + row, idioms_.begin() + row + count);
    endRemoveRows();
    return true;
}

}  // namespace veyra
