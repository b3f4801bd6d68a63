#pragma once

// How results reach standard output: one result of a single input, or a batch's results
// one line each.

#include <QString>

#include "cli/command.h"

namespace veyra::cli {

// Standard output, with the first write error remembered.
class Output {
public:
    void write(const QString& text);
    // A write failed: nothing written after it would reach anyone.
    bool failed() const { return failed_; }
    // Flushes; false (after a message on stderr) when anything could not be written.
    bool finish();

private:
    void fail();

    bool failed_ = false;
    int error_ = 0;
};

// One result of a single input, printed as the command always has: text on stdout,
// messages on stderr. Returns the exit code.
int printSingle(const Result& r, const Options& o, Output& out);

// Runs the command on every line of standard input, one result a line; returns the code of
// the first failed line.
int runBatch(RunContext& context, const Command& command, const Options& o, Output& out);

}  // namespace veyra::cli
