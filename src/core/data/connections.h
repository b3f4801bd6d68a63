#pragma once

namespace veyra {

class Database;
class ReferenceTables;

// The databases of the program folder, each opened and keyed once per process and held
// open (keying costs tens of milliseconds). A connection is opened again when the program
// folder has changed since it was opened; a failed open is tried again on the next call.
// For the one thread that uses the databases (the window thread, or the command line).

// The reference database textlib.mdb; throws DbError when it is missing or unreadable.
Database& ReferenceDatabase();
// The reference tables over ReferenceDatabase().
const ReferenceTables& SharedReferenceTables();
// The user's records namesave.mdb, created with its tables when missing.
Database& UserDatabase();

// Closes the held connections (tests, and before a database file is replaced).
void CloseSharedDatabases();

}  // namespace veyra
