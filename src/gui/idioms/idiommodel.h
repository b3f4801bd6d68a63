#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/idioms/idioms.h"

class QWidget;

namespace veyra {

class AppContext;

// The rows of the idiom grid over the table chy: 出处, 意义, 读音, 成语, 编号 and 查代, then
// one empty row at the end for a new idiom. Every change made in the grid is written to
// the table at once: a changed cell updates its row, typing into the empty row adds an
// idiom, removing rows deletes them. A write that fails is shown (through the guard) and
// the grid keeps the stored values. The number (编号) is the table's key and stays as stored.
class IdiomModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Source, Meaning, Pinyin, Text, Number, Code, ColumnCount };

    // `messageParent` is the window over which write failures are shown.
    IdiomModel(AppContext& context, QWidget* messageParent, QObject* parent = nullptr);

    // Shows these rows (with the new-row line after them).
    void setIdioms(std::vector<Idiom> idioms);
    const std::vector<Idiom>& idioms() const { return idioms_; }
    // The row for a new idiom, after the stored ones.
    int newRow() const { return static_cast<int>(idioms_.size()); }

    // The heading and width in twips of each column.
    static QString heading(int column);
    static int widthTwips(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    AppContext& context_;
    QWidget* messageParent_;
    std::vector<Idiom> idioms_;
};

}  // namespace veyra
