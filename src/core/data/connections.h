#pragma once

#include <QString>
#include <functional>

namespace veyra {

class Database;
class ReferenceTables;

// The databases of the program folder, each opened and keyed once per process and held
// open (keying costs tens of milliseconds). A connection is opened again when the program
// folder has changed since it was opened; a failed open is tried again on the next call.
// For the one thread that uses the databases (the window thread, or the command line).

// The reference database textlib.mdb, with the user's character edits laid over its
// character table in memory (OverlayCharacterEdits; the file is never written). The edits
// are read from the user database when it exists; stored rows that fail the checks of the
// character table are left out, and that, or a user database that cannot be read, is said
// once through the notice handler. Throws DbError when textlib.mdb is missing or unreadable.
Database& ReferenceDatabase();
// The reference tables over ReferenceDatabase().
const ReferenceTables& SharedReferenceTables();
// The user's records namesave.mdb, created with its tables when missing.
Database& UserDatabase();

// Closes the held connections (tests, and before a database file is replaced).
void CloseSharedDatabases();

// Where the connections say what the user should know although nothing stops (stored edits
// left out or unreadable): the window shows it, veyra-cli writes it to standard error. Each
// text is said once per process; without a handler it goes to the log.
void SetNoticeHandler(std::function<void(const QString&)> handler);

}  // namespace veyra
