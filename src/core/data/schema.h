#pragma once

namespace veyra {

class Database;

// Creates every table of the reference database (an empty file is expected).
void CreateTextlibSchema(Database& db);
// Brings the user database to the current schema version (PRAGMA user_version) by its
// ordered migrations, each in a transaction; a new file runs them all.
void EnsureNamesaveSchema(Database& db);
// The schema version the program writes.
int NamesaveSchemaVersion();

}  // namespace veyra
