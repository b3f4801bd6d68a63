/*
 * Small helpers the command groups share: writing a line to standard error, building a refusal
 * result from a message and an exit code, and normalising line ends to LF.
 */
#include "cli/command.h"

#include <cstdio>

#include "core/numerology/report.h"

namespace veyra::cli {

void err(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

Result refused(const QString& message, int code) {
    return {code, {}, {}, message, {}, {}};
}

QString lineFeeds(const QString& text) {
    return WithLineFeeds(text);
}

}  // namespace veyra::cli
