#pragma once

#include <QStringList>

namespace veyra::cli {

// Exit codes: 0 done, 1 a character missing from the character table, 2 input refused
// with the program's message, 3 database or other failure, 64 usage.
int Run(const QStringList& args);

}  // namespace veyra::cli
