#include "gui/naming/suggestionmodel.h"

#include <QSet>

#include "core/data/hanzi.h"

namespace veyra {

namespace {

const char* const kHeaders[SuggestionModel::kColumns] = {
    "名字", "总分", "数理", "音律", "字义", "拼音", "五行", "笔画", "字的意思", "出处", "收藏",
};

}  // namespace

SuggestionModel::SuggestionModel(QObject* parent) : QAbstractTableModel(parent) {}

void SuggestionModel::fill(const SuggestionData& data, const ReferenceTables& tables,
                           const SuggestResult& result, const QSet<QString>& favourites) {
    beginResetModel();
    surname_ = result.surname;
    rows_.clear();
    rows_.reserve(result.names.size());
    std::vector<SuggestionView> views = ViewsOf(data, tables, result);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Suggestion& s = result.names[i];
        rows_.push_back({s, std::move(views[i]), favourites.contains(s.given)});
    }
    endResetModel();
}

void SuggestionModel::setFavourite(int r, bool favourite) {
    rows_[static_cast<std::size_t>(r)].favourite = favourite;
    const QModelIndex cell = index(r, kFavourite);
    emit dataChanged(cell, cell);
}

int SuggestionModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SuggestionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString SuggestionModel::text(const Row& row, int column) const {
    const Suggestion& s = row.suggestion;
    switch (column) {
        case kName:
            return surname_ + s.given;
        case kScore:
            return QString::number(s.score);
        case kNumbers:
        case kSound:
        case kCharacters:
            return QString::number(s.part(column - kNumbers));
        case kPinyin:
            return row.view.pinyin;
        case kElements:
            return row.view.elements;
        case kStrokes:
            return row.view.strokes;
        case kMeaning:
            return row.view.meaningText;
        case kSource:
            return row.view.sourceText;
        case kFavourite:
            return row.favourite ? QStringLiteral("★") : QString();
    }
    return {};
}

QVariant SuggestionModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Row& r = row(index.row());
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return text(r, column);
        case kSortRole:
            if (column >= kScore && column <= kCharacters) {
                return text(r, column).toInt();
            }
            return text(r, column);
        case kFilterRole:
            return column == kName ? text(r, column) + QLatin1Char(' ') + r.view.plain
                                   : text(r, column);
        case Qt::TextAlignmentRole:
            return column >= kScore && column <= kCharacters
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            return column == kMeaning || column == kSource ? text(r, column) : QVariant();
        default:
            return {};
    }
}

QVariant SuggestionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return section >= 0 && section < kColumns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

QStringList SuggestionModel::exportHeaders() {
    QStringList header;
    for (int c = 0; c < kFavourite; ++c) {
        header.append(QString::fromUtf8(kHeaders[c]));
    }
    return header;
}

QStringList SuggestionModel::exportRow(int r) const {
    QStringList line;
    for (int c = 0; c < kFavourite; ++c) {
        line.append(text(row(r), c));
    }
    return line;
}

}  // namespace veyra
