#pragma once

#include <QString>

#include "core/data/database.h"

namespace veyra {

// Connect text of both password-protected databases.
inline const QString kConnectText = QStringLiteral("; pwd= 62815340 ");

// The folder that holds the program and its data files: the folder set with
// SetProgramFolder, else the environment variable VEYRA_HOME, else the executable's folder
// (or, for an installed program, <prefix>/share/veyra).
QString ProgramFolder();
// Sets (or, with an empty text, clears) an explicit program folder.
void SetProgramFolder(const QString& folder);
QString ProgramFile(const QString& name);
// The folder of the user's own files (the record database, exports): the program folder,
// unless the program is installed read-only; then the per-user data folder
// (~/.local/share/Veyra), one folder for the window and veyra-cli.
QString UserFolder();
// The per-user data folder ~/.local/share/Veyra, made (or kept) the user's alone (0700).
QString PerUserFolder();
QString UserFile(const QString& name);

QString TextlibPath();
QString NamesavePath();
// The work database that the file dialogs refuse; never opened.
QString WorkDatabasePath();

// The reference database; a missing file is an error.
Database OpenTextlib();
// The user's records; created with its tables when missing (atomically, so that two
// processes starting at once never see a half-made file), readable by the user alone
// (0600, and an existing file is made so). An empty (0-byte) file is refused as damaged
// rather than filled over.
Database OpenNamesave();
// The user's records opened read-only, for reading alone: nothing is created, migrated or
// written. Throws DbError when the file is missing or unreadable, or was written by a newer
// version of the program.
Database OpenNamesaveForReading();
// Removes what creations of the user database at `path` that never finished (the process
// was killed) left beside it: its *.creating files older than a minute.
void RemoveUnfinishedNamesaves(const QString& path);
// Creates a complete user database at `path` unless one appears there meanwhile.
void CreateNamesaveAtomically(const QString& path);

}  // namespace veyra
