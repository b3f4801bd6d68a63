#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "core/naming/suggest.h"

namespace veyra {

class ReferenceTables;

// The suggested names as table rows: what each column shows, the numbers it sorts by, and
// the text the filter searches (the name column also answers to toneless pinyin).
class SuggestionModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kName,
        kScore,
        kNumbers,
        kSound,
        kCharacters,
        kPinyin,
        kElements,
        kStrokes,
        kMeaning,
        kSource,
        kFavourite,
        kColumns
    };
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kFilterRole = Qt::UserRole + 1;

    struct Row {
        Suggestion suggestion;
        SuggestionView view;
        bool favourite = false;
    };

    explicit SuggestionModel(QObject* parent = nullptr);

    // Replaces the rows with a run's names, their views read from the tables.
    void fill(const SuggestionData& data, const ReferenceTables& tables,
              const SuggestResult& result, const QSet<QString>& favourites);
    const QString& surname() const { return surname_; }
    const Row& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    void setFavourite(int r, bool favourite);
    // The column headers and one row's texts, for the export (without the mark column).
    static QStringList exportHeaders();
    QStringList exportRow(int r) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString text(const Row& row, int column) const;

    QString surname_;
    std::vector<Row> rows_;
};

}  // namespace veyra
