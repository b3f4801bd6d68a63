#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace veyra {

class Database;

// One row of the character table as the editor shows it.
struct CharacterRecord {
    qint64 id = 0;  // 0: a new row, not yet stored
    QString zi;
    QString pinyin;
    qint64 strokes = 0;
    QString element;  // 金 木 水 火 土
};

// Every row, by stroke count and then id.
std::vector<CharacterRecord> LoadCharacters(Database& textlib);

// A row fit to be stored, or the message that says what is wrong with it.
QString CheckCharacter(const CharacterRecord& record);

// The user's edits of the character table. Each change is written to the reference table
// and kept in the user database (table wordedit) as well; ApplyCharacterEdits writes them
// again over a reference table that was rebuilt or upgraded, so an edit is never lost with
// a new textlib.mdb. Both writes run in transactions; a record that fails CheckCharacter
// is refused with its message and nothing is written.
// Stores a changed or new row (a new row gets its id here, from 1,000,000 up).
void SaveCharacter(Database& textlib, Database& user, CharacterRecord& record);
// Deletes a row (an unknown id deletes nothing).
void DeleteCharacter(Database& textlib, Database& user, qint64 id);
// Writes the user's edits over the reference table; returns how many there are.
int ApplyCharacterEdits(Database& textlib, Database& user);

// First id given to rows the user adds, far above the rows the program ships.
inline constexpr qint64 kFirstUserCharacterId = 1000000;

// Writes rows as comma-separated text for spreadsheets (CsvWithBom with every field in
// double quotes, under a header line), readable by the user alone. Throws
// std::runtime_error when the file cannot be written.
void ExportCharacters(const QString& path, const std::vector<CharacterRecord>& rows);

}  // namespace veyra
