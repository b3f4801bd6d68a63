#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdio>

namespace veyra::cli {

// The lines of a batch's input, read in pieces so that memory stays bounded whatever comes
// in (one line of 100 MB, /dev/zero). The input is UTF-8 (a UTF-8 byte-order mark is
// skipped); it is read as UTF-16 only when it starts with a UTF-16 byte-order mark and
// what follows is UTF-16 indeed and not UTF-8.
class LineReader {
public:
    // The longest line taken, in bytes of UTF-8; a longer one is refused as a whole.
    static constexpr qsizetype kMaxLineBytes = 4096;

    struct Line {
        QString text;          // without its line end; for a refused line, its beginning
        bool tooLong = false;  // longer than kMaxLineBytes: refused, the rest skipped
    };

    explicit LineReader(std::FILE* in);

    // The next line; false at the end of the input or when it cannot be read (failed()).
    bool next(Line& line);
    // The input could not be read (errno kept in error()).
    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    // Reads the next piece into pending_ as UTF-8; false at the end or on a read error.
    bool fill();
    void chooseEncoding();

    std::FILE* in_;
    QByteArray pending_;  // UTF-8 bytes read but not yet split into lines
    QByteArray raw_;      // the first bytes, while the encoding is not yet known
    std::optional<QStringDecoder> utf16_;
    bool chosen_ = false;
    bool ended_ = false;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace veyra::cli
