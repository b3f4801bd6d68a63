#pragma once

namespace veyra {

class Database;

// Creates every table of the reference database (an empty file is expected).
void CreateTextlibSchema(Database& db);
// Brings the user database to the current schema version (PRAGMA user_version) by its
// ordered migrations, in one transaction that reads the version again under the write
// lock, so two processes opening one old file at once migrate it once; a new file runs
// them all. A file of a newer version is refused (RequireKnownNamesaveVersion), unwritten.
void EnsureNamesaveSchema(Database& db);
// The schema version the program writes.
int NamesaveSchemaVersion();
// Throws DbError (with a message of its own) when the user database was written by a newer
// version of the program, whose tables this one may misread and must not write.
void RequireKnownNamesaveVersion(Database& db);

}  // namespace veyra
