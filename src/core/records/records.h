#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace veyra {

class AppContext;

// The user's record tables of namesave.mdb.
enum class RecordTable {
    Surnames,       // lvqmk: surnames for which names were sought
    AnalysedNames,  // fenxik: full names analysed
};

// One saved record. The columns are named xing and ming in the tables; xing holds the
// surname (lvqmk) or the full name (fenxik), ming holds the user's note.
struct RecordRow {
    qint64 id = 0;
    QString name;  // column xing
    QString note;  // column ming
    QString time;  // as shown: the general date-and-time format, empty when unset
    // fenxik: whether the surname was compound when the name was analysed; nothing for
    // rows saved before this was kept (and for lvqmk).
    std::optional<bool> compound;
};

// Whether an analysed name's surname is compound: as saved, or for an older row, whether
// its first two characters are a known compound surname.
bool IsCompoundRecord(const RecordRow& row);

// The text of a list's row-number column: the position with six digits and leading zeros,
// keeping the last six digits of longer numbers (row 1 gives "000001").
QString RowNumberText(qint64 position);

// The stored time as the lists and editors show it ("2026/12/12 9:05:00"); empty stays empty.
QString DisplayRecordTime(const QString& stored);
// A time typed into an editor, read as a date and time; nothing when it is none.
std::optional<QDateTime> ParseRecordTime(const QString& typed);
// The stored form of a date and time.
QString StoredRecordTime(const QDateTime& time);

inline const QString kRecordGoneMessage =
    QStringLiteral("这条记录已被删除，无法保存修改。您的文字仍在编辑窗口中，可以复制留用。");
inline const QString kBadTimeMessage =
    QStringLiteral("时间格式不对，请按“2026/12/12 9:05:00”这样的格式填写。");

// Every row of the table in id order. A failing read ends the list quietly: the rows read
// before the failure are returned, and a missing database gives none.
QList<RecordRow> ReadRecordsTolerant(AppContext& context, RecordTable table);
// Every row of the table in id order; throws DbError when they cannot all be read.
QList<RecordRow> ReadRecords(AppContext& context, RecordTable table);
// Moves an unreadable user database aside under a name with the date and time, so that
// the next use starts a new, empty one; the old file is kept, never overwritten. Returns
// the name the old file now has.
QString SetUserDatabaseAside(AppContext& context);

// Records an analysed full name, whether its surname is compound, and the current time,
// unless a row with that name exists. Returns true when a row was added. Errors are
// raised again with the record-write source.
bool SaveAnalysedName(AppContext& context, const QString& fullName, bool compound = false,
                      const QDateTime& now = QDateTime::currentDateTime());

// Records a surname of a naming run with the current time, unless a row with that surname
// exists (the time stays that of the first run). Returns true when a row was added.
// Errors are raised again with the record-write source.
bool SaveSurnameRecord(AppContext& context, const QString& surname,
                       const QDateTime& now = QDateTime::currentDateTime());

// Deletes the record with number `id` (nothing when there is none).
void DeleteRecord(AppContext& context, RecordTable table, qint64 id);

// One record's editable fields; nothing when the record no longer exists.
std::optional<RecordRow> LoadRecord(AppContext& context, RecordTable table, qint64 id);
// Writes the fields back into record `id`. A time that is not a date and time is refused
// with kBadTimeMessage (returned) and nothing is written; a record deleted meanwhile gives
// kRecordGoneMessage; an empty result means written.
QString WriteRecord(AppContext& context, RecordTable table, qint64 id, const QString& name,
                    const QString& note, const QString& time);

// A suggested name marked "收藏".
struct FavouriteName {
    qint64 id = 0;
    QString surname;
    QString given;
    int score = 0;   // when it was marked
    QString source;  // its classic line, empty when none
    QString time;    // as shown
};
// Every favourite, the latest marked first; throws DbError when they cannot all be read (a
// damaged, locked or newer file), as ReadRecords does.
QList<FavouriteName> ReadFavourites(AppContext& context);
// The favourites that can be read: those read before a failure, none from a file that
// cannot be opened.
QList<FavouriteName> ReadFavouritesTolerant(AppContext& context);
// Marks or unmarks a name; marking a marked name keeps its first time. Errors are raised
// again with the record-write source.
void SetFavourite(AppContext& context, const QString& surname, const QString& given, bool marked,
                  int score = 0, const QString& source = {},
                  const QDateTime& now = QDateTime::currentDateTime());

}  // namespace veyra
