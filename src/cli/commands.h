#pragma once

#include <QStringList>

namespace veyra::cli {

// Exit codes.
inline constexpr int kDone = 0;
inline constexpr int kMissing = 1;        // a character is missing from the character table
inline constexpr int kRefused = 2;        // input refused with the program's message
inline constexpr int kFailure = 3;        // database or other failure
inline constexpr int kUsage = 64;         // wrong command line
inline constexpr int kOutputFailed = 74;  // the output could not be written

// Run's answer, never an exit code, when the command paints (card) and the application is
// no QGuiApplication: the caller starts one on the offscreen platform and runs again.
inline constexpr int kNeedsGuiApplication = -1;

// Runs veyra-cli with the arguments after the program name; returns the exit code.
int Run(const QStringList& arguments);

}  // namespace veyra::cli
