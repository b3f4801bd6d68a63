#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace veyra {

class Database;
class ReferenceTables;

// What one run of the program holds open: the databases of the program folder, each opened
// and keyed once (keying costs tens of milliseconds), and the reference tables over them. The
// program's entry points (the window program, veyra-cli, each test) create one and pass it
// down; nothing else reaches a database. A connection is opened again when the program folder
// has changed since it was opened; a failed open is tried again on the next call. For the one
// thread that uses the databases (the window thread, or the command line).
class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The reference database textlib.mdb, with the user's character edits laid over its
    // character table in memory (OverlayCharacterEdits; the file is never written). The edits
    // are read from the user database when it exists; stored rows that fail the checks of the
    // character table are left out, and that, or a user database that cannot be read, is said
    // once through the notice handler. Throws DbError when textlib.mdb is missing or unreadable.
    Database& reference();
    // The reference tables over reference().
    const ReferenceTables& tables();
    // The user's records namesave.mdb, created with its tables when missing.
    Database& user();

    // Closes the held connections (before a database file is replaced, and between tests that
    // change the program folder).
    void close();

    // Where the context says what the user should know although nothing stops (stored edits
    // left out or unreadable): the window shows it, veyra-cli writes it to standard error. Each
    // text is said once per context; without a handler it goes to the log.
    void setNoticeHandler(std::function<void(const QString&)> handler);

private:
    void notify(const QString& text);
    void layUserEdits(Database& reference);

    std::unique_ptr<Database> reference_;
    std::unique_ptr<ReferenceTables> tables_;
    std::unique_ptr<Database> user_;
    std::function<void(const QString&)> notice_;
    QSet<QString> said_;
};

}  // namespace veyra
