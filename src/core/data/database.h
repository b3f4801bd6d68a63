#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/data/dberror.h"

struct sqlite3;
struct sqlite3_stmt;

namespace veyra {

class Statement;
class Transaction;

// The password part of a connect text such as "; pwd= 62815340 ".
QString PasswordFromConnectText(const QString& connectText);

// One open, keyed SQLCipher database. Closed when the object goes away.
class Database {
public:
    enum class Missing { Fail, Create };
    enum class Access { ReadWrite, ReadOnly };

    // Opens `path` with the password carried by `connectText`, read-write (or read-only,
    // which never writes or creates anything in the file). Throws DbError when the file is
    // missing (Missing::Fail), when the password does not unlock it, or when it is not a
    // database.
    static Database open(const QString& path, const QString& connectText,
                         Missing missing = Missing::Fail, Access access = Access::ReadWrite);

    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;
    ~Database();

    Statement prepare(std::string_view sql);
    // Runs one or more statements that take no parameters and return no rows.
    void exec(std::string_view sql);
    Transaction transaction();
    bool tableExists(const QString& name);
    std::int64_t lastInsertId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    const QString& path() const { return path_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Database(sqlite3* db, QString path);
    [[noreturn]] void fail(const char* source) const;

    std::unique_ptr<sqlite3, Closer> db_;
    QString path_;

    friend class Statement;
};

// A prepared statement with bound parameters; finalized when it goes away.
// Columns are read by name, compared without regard to case.
class Statement {
public:
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;
    ~Statement();

    // Parameters are numbered from 1, as in the SQL text's "?" order.
    Statement& bind(int index, const QString& value);
    template <std::integral T>
    Statement& bind(int index, T value) {
        return bindInteger(index, static_cast<std::int64_t>(value));
    }
    Statement& bindInteger(int index, std::int64_t value);
    Statement& bindNull(int index);

    // Advances to the next row; false at the end of the rows.
    bool next();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    bool isNull(std::string_view column) const;
    QString text(std::string_view column) const;
    std::int64_t integer(std::string_view column) const;
    QVariant value(std::string_view column) const;
    int columnCount() const;
    QString columnName(int index) const;
    QVariant value(int index) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    Statement(sqlite3* db, sqlite3_stmt* stmt);
    int column(std::string_view name) const;
    [[noreturn]] void fail(const char* source) const;

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    std::unordered_map<std::string, int> columns_;

    friend class Database;
};

// A transaction that can sit inside another and takes no lock on the file until it writes
// there, so that it also works on a read-only file whose connection writes only its own
// temporary tables. Rolls back to where it began unless released.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    ~Savepoint();
    void release();

private:
    Database* db_;
    bool done_ = false;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database* db_;
    bool done_ = false;
};

}  // namespace veyra
