#pragma once

namespace veyra {

class Database;

// Creates every table of the reference database (an empty file is expected).
void CreateTextlibSchema(Database& db);
// Creates the user-record tables that are missing.
void EnsureNamesaveSchema(Database& db);

}  // namespace veyra
