#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/data/charactertable.h"

namespace veyra {

class Database;

// Every row, by stroke count and then id (with the user's edits laid over them).
std::vector<CharacterRecord> LoadCharacters(Database& textlib);

// The user's edits of the character table. Each change is kept in the user database (table
// wordedit) and laid over the reference connection's character table in memory
// (OverlayCharacterEdits); the reference file is never written, so an installed program
// keeps edits too, and a rebuilt or upgraded textlib.mdb gets them again when it is opened.
// A change is stored whole or not at all: the user database is written and committed in one
// transaction, and the connection's copy changes only with it, so a busy user database
// leaves both as they were and saving again stores the row once. A record that fails
// CheckCharacter is refused with its message and nothing is written.
// Stores a changed or new row (a new row gets its id here, from 1,000,000 up, once stored).
void SaveCharacter(Database& textlib, Database& user, CharacterRecord& record);
// Deletes a row (an unknown id deletes nothing).
void DeleteCharacter(Database& textlib, Database& user, qint64 id);

// First id given to rows the user adds, far above the rows the program ships.
inline constexpr qint64 kFirstUserCharacterId = 1000000;

// Writes rows as comma-separated text for spreadsheets (CsvWithBom with every field in
// double quotes, under a header line), readable by the user alone. Throws
// std::runtime_error when the file cannot be written.
void ExportCharacters(const QString& path, const std::vector<CharacterRecord>& rows);

}  // namespace veyra
