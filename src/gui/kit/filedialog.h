#pragma once

#include <QString>

class QWidget;

namespace veyra {

// Dialog type of GetOpenFileName: the open dialog (the only type in use).
inline constexpr int kOpenDialogType = 0;

// Asks for a file to open. `sFilter` is a list of "description|pattern" pairs separated
// by '|' (NUL characters are ignored); empty means "Jpg|*.jpg". The dialog starts in the
// program folder with `sFilename` as the proposed name; the chosen name is stored back
// into `sFilename`. Returns the chosen file, or an empty text on cancel, on any dialog
// failure, or when the file is the work database (after saying "请不要导入这一目录下的文件,").
QString GetOpenFileName(QWidget* parent, int dialogType, QString& sFilename,
                        const QString& sDialogTitle, const QString& sFilter = {});

// Asks for a file to save to; an existing file is only chosen after the user confirmed
// overwriting it. Same filter, folder and refusal rules as GetOpenFileName; a name typed
// without extension gets the filter's first extension.
QString GetSaveFileName(QWidget* parent, QString& sFilename, const QString& sDialogTitle,
                        const QString& sFilter = {});

// The user's documents folder, or the home folder when there is none: where files the user
// writes out are proposed.
QString DocumentsFolder();

// Tests: the next dialog is not shown but answers `fileName` (an empty text answers
// "cancel"). Several calls queue several answers.
void SetNextFileName(const QString& fileName);
// Tests: drops answers that were queued but not used.
void ClearNextFileNames();

// The Qt name filter ("rtf (*.rtf)") for a "description|pattern|…" filter text.
QString QtNameFilter(const QString& sFilter);

}  // namespace veyra
