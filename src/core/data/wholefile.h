#pragma once

#include <QByteArray>
#include <QString>

namespace veyra {

// Who may read a file the program writes.
enum class FileAccess {
    Shared,   // as the user's umask gives (a file the user saved where they chose)
    Private,  // the user alone (0600): the user's own records and exports
};

// Writes `bytes` as the whole content of the file at `path`. Returns an empty text when
// every byte is written, else what went wrong, naming the file. A regular file (or a new
// one) is written under a temporary name beside it and renamed into place only when every
// byte is written and flushed, so a full disk or a failing write leaves the file that was
// there as it was and no broken one. A device or pipe (/dev/stdout, /dev/full) is written
// directly, each write checked; nothing is ever read back.
QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       FileAccess access = FileAccess::Shared);

}  // namespace veyra
