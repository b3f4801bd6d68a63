#include "core/data/database.h"

#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>
#include <cctype>

namespace veyra {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

QString engineMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// What a failure means for the user, in the program's language, naming the file; the
// engine's English words go to the log.
QString userDescription(int code, const QString& path) {
    const QString& file = path;
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库“%1”正被另一个程序使用，请稍后再试").arg(file);
        case SQLITE_CANTOPEN: {
            // Writing needs a journal beside the file: a read-only folder stops it even when
            // the file itself could be written.
            const QFileInfo folder(QFileInfo(path).absolutePath());
            if (!path.isEmpty() && folder.isDir() && !folder.isWritable()) {
                return QStringLiteral("文件夹“%1”是只读的，无法写入数据库“%2”")
                    .arg(folder.filePath(), file);
            }
            return QStringLiteral("无法打开数据库文件“%1”").arg(file);
        }
        case SQLITE_READONLY:
            return QStringLiteral("数据库文件“%1”是只读的，无法写入").arg(file);
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满，无法写入数据库“%1”").arg(file);
        case SQLITE_IOERR:
            return QStringLiteral("读写数据库文件“%1”时出错").arg(file);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("数据库文件“%1”已损坏，或不是本程序的数据库").arg(file);
        case SQLITE_ERROR:
            return QStringLiteral("数据库“%1”的结构与程序不符（缺少表或列），请重新安装程序")
                .arg(file);
        default:
            return QStringLiteral("数据库“%1”出错").arg(file);
    }
}

[[noreturn]] void raise(sqlite3* db, const char* source) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString path = name ? QString::fromUtf8(name) : QString();
    const QString detail = engineMessage(db);
    qWarning("veyra: %s: %s (%d) in %s", qPrintable(path), qPrintable(detail), code, source);
    throw DbError(code, userDescription(code, path), QString::fromLatin1(source), detail);
}

}  // namespace

QString PasswordFromConnectText(const QString& connectText) {
    // A connect text is a list of "key=value" parts separated by semicolons.
    for (const QString& part : connectText.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) {
            continue;
        }
        if (part.left(eq).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0) {
            return part.mid(eq + 1).trimmed();
        }
    }
    return {};
}

void Database::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Database::~Database() = default;

namespace {

// The key a file is encrypted with, derived from the password by one hash rather than by
// SQLCipher's key stretching (64,000 rounds, some 40 ms at every open): the password is a
// constant of the program, so stretching guards nothing and only slows every start.
QByteArray derivedKeyOf(const QString& password) {
    return "x'" +
           QCryptographicHash::hash(QStringLiteral("veyra:%1").arg(password).toUtf8(),
                                    QCryptographicHash::Sha256)
               .toHex() +
           "'";
}

}  // namespace

Database Database::open(const QString& path, const QString& connectText, Missing missing,
                        Access access) {
    const char* source = "Database::open";
    const bool existed = QFileInfo(path).isFile();
    if ((missing == Missing::Fail || access == Access::ReadOnly) && !existed) {
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件：%1").arg(path),
                      QString::fromLatin1(source));
    }
    int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                SQLITE_OPEN_FULLMUTEX;
    if (missing == Missing::Create && access == Access::ReadWrite) {
        flags |= SQLITE_OPEN_CREATE;
    }
    const QString password = PasswordFromConnectText(connectText);
    // A file is made with the derived key; one made before it was used opens with the
    // password itself (stretched), at the old cost.
    struct Attempt {
        std::optional<Database> db;
        int code = SQLITE_OK;
    };
    auto attempt = [&](const QByteArray& key) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
        Attempt a{Database(raw, path), SQLITE_OK};
        if (rc != SQLITE_OK) {
            a.db->fail(source);
        }
        sqlite3_busy_timeout(raw, 2000);
        if (sqlite3_key(raw, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
            a.db->fail(source);
        }
        // Files written today stay readable by later SQLCipher releases, whose defaults
        // differ (older releases ignore the setting).
        sqlite3_exec(raw, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
        // The key is only checked when the first page is read.
        if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            a.code = sqlite3_extended_errcode(raw);
        }
        return a;
    };
    Attempt a = attempt(derivedKeyOf(password));
    if (existed && (a.code & 0xFF) == SQLITE_NOTADB) {
        a = attempt(password.toUtf8());
    }
    if (a.code != SQLITE_OK) {
        sqlite3* raw = a.db->db_.get();
        if ((a.code & 0xFF) == SQLITE_BUSY || (a.code & 0xFF) == SQLITE_LOCKED) {
            throw DbError(a.code,
                          QStringLiteral("数据库 %1 正被另一个程序使用，请稍后再试（%2）")
                              .arg(path, engineMessage(raw)),
                          QString::fromLatin1(source));
        }
        throw DbError(a.code,
                      QStringLiteral("无法打开数据库 %1：密码不对或文件不是数据库（%2）")
                          .arg(path, engineMessage(raw)),
                      QString::fromLatin1(source));
    }
    return std::move(*a.db);
}

void Database::fail(const char* source) const {
    raise(db_.get(), source);
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        fail("Database::prepare");
    }
    return Statement(db_.get(), stmt);
}

void Database::exec(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        sqlite3_free(message);
        raise(db_.get(), "Database::exec");
    }
}

Transaction Database::transaction() {
    return Transaction(*this);
}

bool Database::tableExists(const QString& name) {
    Statement st =
        prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
    st.bind(1, name);
    return st.next();
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}

int Database::changes() const {
    return sqlite3_changes(db_.get());
}

void Statement::Finalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        // The first of several columns with one name wins, as a read by name would.
        columns_.emplace(lowered(sqlite3_column_name(stmt, i)), i);
    }
}

Statement::~Statement() = default;

void Statement::fail(const char* source) const {
    raise(db_, source);
}

Statement& Statement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(stmt_.get(), index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail("Statement::bind");
    }
    return *this;
}

Statement& Statement::bindInteger(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK) {
        fail("Statement::bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_.get(), index) != SQLITE_OK) {
        fail("Statement::bind");
    }
    return *this;
}

bool Statement::next() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail("Statement::next");
}

void Statement::run() {
    while (next()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

int Statement::column(std::string_view name) const {
    const auto it = columns_.find(lowered(name));
    if (it == columns_.end()) {
        throw DbError(
            SQLITE_ERROR,
            QStringLiteral("结果中没有列 %1").arg(QString::fromUtf8(name.data(), name.size())),
            QStringLiteral("Statement::column"));
    }
    return it->second;
}

bool Statement::isNull(std::string_view name) const {
    return sqlite3_column_type(stmt_.get(), column(name)) == SQLITE_NULL;
}

QString Statement::text(std::string_view name) const {
    const int i = column(name);
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), i));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt_.get(), i)) : QString();
}

std::int64_t Statement::integer(std::string_view name) const {
    return sqlite3_column_int64(stmt_.get(), column(name));
}

QVariant Statement::value(std::string_view name) const {
    return value(column(name));
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_.get());
}

QString Statement::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_.get(), index));
}

QVariant Statement::value(int index) const {
    switch (sqlite3_column_type(stmt_.get(), index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt_.get(), index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_.get(), index);
        default: {
            const auto* data =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), index));
            return QString::fromUtf8(data, sqlite3_column_bytes(stmt_.get(), index));
        }
    }
}

Savepoint::Savepoint(Database& db) : db_(&db) {
    db_->exec("SAVEPOINT edit");
}

Savepoint::~Savepoint() {
    if (!done_) {
        try {
            db_->exec("ROLLBACK TO edit; RELEASE edit");
        } catch (const DbError&) {
            // Nothing sensible to do in a destructor.
        }
    }
}

void Savepoint::release() {
    db_->exec("RELEASE edit");
    done_ = true;
}

Transaction::Transaction(Database& db) : db_(&db) {
    db_->exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_->exec("ROLLBACK");
        } catch (const DbError&) {
            // Nothing sensible to do in a destructor; the connection closes anyway.
        }
    }
}

void Transaction::commit() {
    db_->exec("COMMIT");
    done_ = true;
}

}  // namespace veyra
