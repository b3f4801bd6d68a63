/*
 * Reads and writes the user's record tables lvqmk and fenxik and the favorite table, all in the
 * database that AppContext::user() returns. Each query is written once with a "{table}" marker,
 * which sql fills in with the table's name. Rows become RecordRow or FavouriteName values, and
 * their stored times are turned into the shown form as they are read. Every write goes through
 * writeRecords, so a DbError leaves with the record-write source. Times are stored in one fixed
 * format but accepted from an editor in many typed forms.
 */
#include "core/records/records.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include "core/data/appcontext.h"
#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/naming/surnames.h"

namespace veyra {

namespace {

// Surnames maps to lvqmk; every other value maps to fenxik.
const char* tableName(RecordTable table) {
    return table == RecordTable::Surnames ? "lvqmk" : "fenxik";
}

std::string sql(const std::string& pattern, RecordTable table) {
    std::string text(pattern);
    const std::string marker = "{table}";
    // Only the first marker is replaced; each pattern here has exactly one. With Surnames, "SELECT
    // 1 FROM {table} WHERE xing = ?" becomes "SELECT 1 FROM lvqmk WHERE xing = ?".
    text.replace(text.find(marker), marker.size(), tableName(table));
    return text;
}

// The columns of a record query; lvqmk has no compound column.
std::string selectColumns(RecordTable table, const char* rest) {
    // The NULL alias gives both tables a column named compound, so rowOf can read it by name; for
    // lvqmk it is always null.
    return std::string(table == RecordTable::AnalysedNames
                           ? "SELECT id, xing, ming, time, compound"
                           : "SELECT id, xing, ming, time, NULL AS compound") +
           " FROM {table} " + rest;
}

// Zero-padded and fixed in width, so stored times sort as text in time order, which the favourites
// query's ORDER BY time relies on.
const QString kStoredFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The shown form drops the leading zeros of month, day and hour.
const QString kShownFormat = QStringLiteral("yyyy/M/d H:mm:ss");

// Runs a write on the record database; database errors are raised again with the source
// of the record-writing operations.
template <typename Write>
auto writeRecords(AppContext& context, Write&& write) {
    try {
        // The return type follows the lambda: bool for saveOnce, void for the others.
        return write(context.user());
    } catch (const DbError& e) {
        // Only DbError is caught and raised again; any other exception passes through unchanged.
        throw e.withSource(QString::fromLatin1(kRecordWriteSource));
    }
}

}  // namespace

namespace {

RecordRow rowOf(const Statement& st) {
    RecordRow row{
        st.integer("id"), st.text("xing"), st.text("ming"), DisplayRecordTime(st.text("time")), {}};
    // A null compound leaves the optional empty: every lvqmk row, and fenxik rows saved without
    // it. Any nonzero value counts as compound.
    if (!st.isNull("compound")) {
        row.compound = st.integer("compound") != 0;
    }
    return row;
}

}  // namespace

bool IsCompoundRecord(const RecordRow& row) {
    // Older rows, which have no saved flag, are judged by their first two characters.
    return row.compound ? *row.compound : IsCompoundSurname(row.name.left(2));
}

QString RowNumberText(qint64 position) {
    // Six zeros are put in front and the last six characters kept: 42 becomes "00000042" and then
    // "000042"; 1234567 becomes "234567".
    return (QStringLiteral("000000") + QString::number(position)).right(6);
}

QString DisplayRecordTime(const QString& stored) {
    if (stored.isEmpty()) {
        return {};
    }
    const auto parsed = ParseRecordTime(stored);
    // Text that none of the formats can read is shown as it is stored.
    return parsed ? parsed->toString(kShownFormat) : stored;
}

std::optional<QDateTime> ParseRecordTime(const QString& typed) {
    // simplified trims the ends and turns each run of inner spaces into one space, so extra
    // spacing still matches the formats.
    const QString text = typed.simplified();
    static const QStringList formats = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),  QStringLiteral("yyyy/M/d H:mm:ss"),
        QStringLiteral("yyyy-M-d H:mm:ss"),     QStringLiteral("yyyy/M/d H:mm"),
        QStringLiteral("yyyy-M-d H:mm"),        QStringLiteral("yyyy.M.d H:mm:ss"),
        QStringLiteral("yyyy年M月d日 H:mm:ss"), QStringLiteral("yyyy年M月d日 H:mm"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
    };
    // The first format that gives a valid time wins. The stored format comes first, so stored text
    // is read in one try.
    for (const QString& format : formats) {
        const QDateTime time = QDateTime::fromString(text, format);
        if (time.isValid()) {
            return time;
        }
    }
    static const QStringList dateFormats = {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d"),
                                            QStringLiteral("yyyy.M.d"),
                                            QStringLiteral("yyyy年M月d日")};
    for (const QString& format : dateFormats) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid()) {
            // A date with no time of day becomes midnight.
            return QDateTime(date, QTime(0, 0));
        }
    }
    // Nothing matched, which includes an empty or all-space input.
    return std::nullopt;
}

QString StoredRecordTime(const QDateTime& time) {
    return time.toString(kStoredFormat);
}

namespace {

// Appends the table's rows in id order to `rows`; a failure leaves those read before it.
void readRecords(AppContext& context, RecordTable table, QList<RecordRow>& rows) {
    Statement st = context.user().prepare(sql(selectColumns(table, "ORDER BY id"), table));
    while (st.next()) {
        rows.append(rowOf(st));
    }
}

}  // namespace

QList<RecordRow> ReadRecords(AppContext& context, RecordTable table) {
    QList<RecordRow> rows;
    readRecords(context, table, rows);
    return rows;
}

QString SetUserDatabaseAside(AppContext& context) {
    // The database is closed first, so the rename happens while the file is not open.
    context.close();
    const QString path = NamesavePath();
    const QString aside = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A failed rename throws DbError with code 0 and leaves the file where it was.
    if (!QFile::rename(path, aside)) {
        throw DbError(0, QStringLiteral("无法把记录文件“%1”改名为“%2”").arg(path, aside),
                      QStringLiteral("SetUserDatabaseAside"));
    }
    return aside;
}

QList<RecordRow> ReadRecordsTolerant(AppContext& context, RecordTable table) {
    QList<RecordRow> rows;
    // readRecords appends straight into `rows`, so whatever came before a failure is kept. Only
    // DbError is swallowed.
    try {
        readRecords(context, table, rows);
    } catch (const DbError&) {
        // A list shows what could be read; it reports nothing.
    }
    return rows;
}

namespace {

// Adds a row with `name` and the time to `table` unless the table has a row with that name;
// an analysed name also keeps whether its surname is compound.
bool saveOnce(AppContext& context, RecordTable table, const QString& name,
              std::optional<bool> compound, const QDateTime& now) {
    // The check and the insert run in one transaction. An existing row with the same xing returns
    // false before the commit.
    return writeRecords(context, [&](Database& db) {
        Transaction tx(db);
        Statement existing = db.prepare(sql("SELECT 1 FROM {table} WHERE xing = ?", table));
        existing.bind(1, name);
        if (existing.next()) {
            return false;
        }
        // Only analysed names carry a flag; lvqmk has no compound column, so its insert leaves
        // that column out.
        if (compound) {
            db.prepare(sql("INSERT INTO {table} (xing, time, compound) VALUES (?, ?, ?)", table))
                .bind(1, name)
                .bind(2, StoredRecordTime(now))
                .bind(3, *compound ? 1 : 0)
                .run();
        } else {
            db.prepare(sql("INSERT INTO {table} (xing, time) VALUES (?, ?)", table))
                .bind(1, name)
                .bind(2, StoredRecordTime(now))
                .run();
        }
        tx.commit();
        return true;
    });
}

}  // namespace

bool SaveAnalysedName(AppContext& context, const QString& fullName, bool compound,
                      const QDateTime& now) {
    // The flag is always passed, so every fenxik row added here has compound set.
    return saveOnce(context, RecordTable::AnalysedNames, fullName, compound, now);
}

bool SaveSurnameRecord(AppContext& context, const QString& surname, const QDateTime& now) {
    return saveOnce(context, RecordTable::Surnames, surname, std::nullopt, now);
}

void DeleteRecord(AppContext& context, RecordTable table, qint64 id) {
    writeRecords(context, [&](Database& db) {
        // An id with no row changes nothing and raises nothing here.
        db.prepare(sql("DELETE FROM {table} WHERE id = ?", table)).bind(1, id).run();
    });
}

std::optional<RecordRow> LoadRecord(AppContext& context, RecordTable table, qint64 id) {
    // This read is not wrapped in writeRecords, so its errors keep their own source.
    Statement st = context.user().prepare(sql(selectColumns(table, "WHERE id = ?"), table));
    st.bind(1, id);
    if (!st.next()) {
        return std::nullopt;
    }
    return rowOf(st);
}

QString WriteRecord(AppContext& context, RecordTable table, qint64 id, const QString& name,
                    const QString& note, const QString& time) {
    QString stored;
    // A blank or all-space time stores NULL. Any other text must parse, and it is stored again in
    // the fixed format.
    if (!time.trimmed().isEmpty()) {
        const auto parsed = ParseRecordTime(time);
        if (!parsed) {
            // Returned before the database is touched, so nothing is written.
            return kBadTimeMessage;
        }
        stored = StoredRecordTime(*parsed);
    }
    bool gone = false;
    writeRecords(context, [&](Database& db) {
        Statement st =
            db.prepare(sql("UPDATE {table} SET xing = ?, ming = ?, time = ? WHERE id = ?", table));
        st.bind(1, name).bind(2, note);
        if (stored.isEmpty()) {
            st.bindNull(3);
        } else {
            st.bind(3, stored);
        }
        st.bind(4, id).run();
        // No row changed means no row has this id, so the record was deleted meanwhile.
        if (db.changes() == 0) {
            gone = true;
        }
    });
    return gone ? kRecordGoneMessage : QString();
}

namespace {

void readFavourites(AppContext& context, QList<FavouriteName>& out) {
    Statement st = context.user().prepare(
        "SELECT id, xing, ming, score, source, time FROM favorite ORDER BY time DESC, id DESC");
    while (st.next()) {
        out.append({st.integer("id"), st.text("xing"), st.text("ming"),
                    static_cast<int>(st.integer("score")), st.text("source"),
                    DisplayRecordTime(st.text("time"))});
    }
}

}  // namespace

QList<FavouriteName> ReadFavourites(AppContext& context) {
    QList<FavouriteName> out;
    readFavourites(context, out);
    return out;
}

QList<FavouriteName> ReadFavouritesTolerant(AppContext& context) {
    QList<FavouriteName> out;
    try {
        // Only DbError is swallowed; the rows read before it stay in `out`.
        readFavourites(context, out);
    } catch (const DbError&) {
        // The list stays as read so far; the window that shows it has said why.
    }
    return out;
}

void SetFavourite(AppContext& context, const QString& surname, const QString& given, bool marked,
                  int score, const QString& source, const QDateTime& now) {
    writeRecords(context, [&](Database& db) {
        if (marked) {
            // OR IGNORE leaves any row the table's constraints reject untouched. That row keeps
            // its first time, score and source.
            db.prepare(
                  "INSERT OR IGNORE INTO favorite (xing, ming, score, source, time) "
                  "VALUES (?, ?, ?, ?, ?)")
                .bind(1, surname)
                .bind(2, given)
                .bind(3, score)
                .bind(4, source)
                .bind(5, StoredRecordTime(now))
                .run();
        } else {
            // Unmarking removes every row with this surname and given name.
            db.prepare("DELETE FROM favorite WHERE xing = ? AND ming = ?")
                .bind(1, surname)
                .bind(2, given)
                .run();
        }
    });
}

}  // namespace veyra
