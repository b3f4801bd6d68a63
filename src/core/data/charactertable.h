#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace veyra {

class Database;

// One row of the character table as the editor shows it and the user's edits store it.
struct CharacterRecord {
    qint64 id = 0;  // 0: a new row, not yet stored
    QString zi;
    QString pinyin;
    qint64 strokes = 0;
    QString element;  // 金 木 水 火 土
};

// The stroke counts the character table takes, and its elements; veyra-mkdb holds the rows
// of data/word.tsv to them as CheckCharacter holds the user's rows.
inline constexpr qint64 kFewestStrokes = 1;
inline constexpr qint64 kMostStrokes = 64;
bool IsElementName(const QString& text);

// A row fit to be stored, or the message that says what is wrong with it: one Han
// character, a toneless reading in small letters (or none), strokes from kFewestStrokes to
// kMostStrokes and one of the five elements.
QString CheckCharacter(const CharacterRecord& record);

// One of the user's stored edits: a row's new content, or its deletion.
struct CharacterEdit {
    CharacterRecord record;
    bool deleted = false;
};

// The user's stored edits (table wordedit of the user database) that can be used, and one
// line for each row left out, saying which and why.
struct StoredCharacterEdits {
    std::vector<CharacterEdit> edits;
    QStringList skipped;
};

// Reads the user's edits, checking each row as CheckCharacter checks a typed one (a stroke
// count stored as anything but a whole number, a bad id: left out too). A file without the
// table has none.
StoredCharacterEdits ReadCharacterEdits(Database& user);

// Lays edits over the character table of the reference connection `textlib`, in memory:
// the first time, the connection gets its own table of edits and a view named word over
// the file's table and them, which from then on every query of this connection that names
// word reads. The reference file is never written, so this works on a read-only file. All
// of the edits take effect or none. Queries on the table should look a character up by Zi
// and by fanti separately (an OR of the two reads every row through the view).
void OverlayCharacterEdits(Database& textlib, const std::vector<CharacterEdit>& edits);

}  // namespace veyra
