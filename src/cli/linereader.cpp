#include "cli/linereader.h"

#include <cerrno>

#include "core/data/hanzi.h"

namespace veyra::cli {

namespace {

constexpr std::size_t kPiece = 64 * 1024;
// How much of a refused line is shown as its input.
constexpr qsizetype kShownOfLongLine = 32;

QString shownBeginning(const QByteArray& bytes) {
    // Cut on a character: decode a little more than is shown, then shorten.
    return QString::fromUtf8(bytes.left(kShownOfLongLine * 4)).left(kShownOfLongLine) +
           QChar(0x2026);
}

qsizetype hanCount(const QString& text) {
    qsizetype n = 0;
    for (const char32_t c : text.toUcs4()) {
        n += IsHanCodePoint(c) ? 1 : 0;
    }
    return n;
}

}  // namespace

LineReader::LineReader(std::FILE* in) : in_(in) {}

void LineReader::chooseEncoding() {
    chosen_ = true;
    const bool little = raw_.startsWith("\xFF\xFE");
    const bool big = raw_.startsWith("\xFE\xFF");
    if (raw_.startsWith("\xEF\xBB\xBF")) {
        pending_ = raw_.mid(3);
    } else if (little || big) {
        // The mark alone says little: UTF-8 text after it stays UTF-8 (and the stray mark
        // makes the first line unreadable, which it is then said to be). UTF-16 it is when it
        // reads as such and not as UTF-8: bytes that are no UTF-8, a zero byte (every ASCII
        // character of UTF-16 has one, UTF-8 text none), or Chinese only as UTF-16.
        const QByteArray text = raw_.mid(2);
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString asUtf8 = utf8.decode(text);
        QStringDecoder probe(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString asUtf16 = probe.decode(text);
        const bool utf16 = !probe.hasError() && (utf8.hasError() || text.contains('\0') ||
                                                 (hanCount(asUtf16) > 0 && hanCount(asUtf8) == 0));
        if (utf16) {
            utf16_.emplace(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            pending_ = QString(utf16_->decode(text)).toUtf8();
        } else {
            pending_ = raw_;
        }
    } else {
        pending_ = raw_;
    }
    raw_.clear();
}

bool LineReader::fill() {
    if (ended_) {
        return false;
    }
    QByteArray piece(kPiece, Qt::Uninitialized);
    const std::size_t got = std::fread(piece.data(), 1, kPiece, in_);
    piece.truncate(static_cast<qsizetype>(got));
    if (got < kPiece) {
        if (std::ferror(in_)) {
            failed_ = true;
            error_ = errno;
        }
        ended_ = true;
    }
    if (!chosen_) {
        raw_ += piece;
        // Enough to tell the encoding by, or all there is.
        if (raw_.size() < 4096 && !ended_) {
            return true;
        }
        chooseEncoding();
        return true;
    }
    pending_ += utf16_ ? QString(utf16_->decode(piece)).toUtf8() : piece;
    return got > 0 || !pending_.isEmpty();
}

bool LineReader::next(Line& line) {
    line = {};
    QByteArray current;
    bool tooLong = false;
    for (;;) {
        const qsizetype end = pending_.indexOf('\n');
        const qsizetype take = end < 0 ? pending_.size() : end;
        if (!tooLong) {
            current.append(pending_.constData(), take);
            if (current.endsWith('\r') && end >= 0) {
                current.chop(1);
            }
            if (current.size() > kMaxLineBytes) {
                // Keep only its beginning; the rest of the line is read and dropped.
                tooLong = true;
                current.truncate(kShownOfLongLine * 4);
            }
        }
        if (end >= 0) {
            pending_.remove(0, end + 1);
            break;
        }
        pending_.clear();
        if (!fill()) {
            if (current.isEmpty() && !tooLong) {
                return false;
            }
            break;  // a last line without a line end
        }
    }
    line.tooLong = tooLong;
    line.text = tooLong ? shownBeginning(current) : QString::fromUtf8(current);
    return true;
}

}  // namespace veyra::cli
