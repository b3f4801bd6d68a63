#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rtf/rtf.h"
#include "rtf/rtfcodepage.h"
#include "rtf/rtfkeywords.h"

namespace veyra::rtf {

namespace {

using detail::CodePageDecoder;
using detail::Kw;

// Limits that keep time and memory bounded whatever the input is.
constexpr qsizetype kMaxInputBytes = kMaxRtfBytes;
constexpr std::size_t kMaxDepth = 256;
constexpr qsizetype kMaxChars = 16 * 1024 * 1024;
constexpr std::size_t kMaxRuns = 1024 * 1024;
constexpr std::size_t kMaxParagraphs = 1024 * 1024;
constexpr std::size_t kMaxTableEntries = 4096;  // fonts, colours
constexpr qsizetype kMaxFontName = 256;
constexpr int kPendingFlushBytes = 4096;
// Pixels of all pictures together (a small PNG can stand for a huge picture).
constexpr qint64 kMaxPicturePixels = 64 * 1024 * 1024;

// Default size of RTF text: 12 points, in half-points.
constexpr int kDefaultHalfPoints = 24;

const QString kNotRtf = QStringLiteral("该文件不是有效的RTF格式文件。");
const QString kTooLarge = QStringLiteral("RTF文件过大（超过64 MB），无法打开。");
const QString kTooMuchContent = QStringLiteral("RTF文件的内容过多，无法打开。");
const QString kTooDeep = QStringLiteral("RTF文件已损坏：分组嵌套超过256层。");
const QString kCutBeforeBody = QStringLiteral("RTF文件已损坏：文件在正文开始之前就已中断。");

// Where the text of a group goes.
enum class Dest : std::uint8_t { Text, FontTable, ColorTable, Picture, Skip };

struct CharFormat {
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = kDefaultHalfPoints;
    int color = 0;  // index into the colour table; 0 is normally "automatic"
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CharFormat&) const = default;
};

// Which script the following character properties are for (\ltrch, \rtlch, \loch and
// \hich, \dbch). Associated properties (\ab, \afs, ...) count only for double-byte
// text: word processors mark Chinese runs "\dbch\ab" where Latin runs get "\b", and the
// associated properties of right-to-left text have nothing to do with ours.
enum class Script : std::uint8_t { Any, RightToLeft, Latin, DoubleByte };

// What a group saves: everything a closing brace restores.
struct State {
    Dest dest = Dest::Text;
    Dest uprOuter = Dest::Skip;  // destination of the \ud part of a \upr group
    bool starred = false;        // "\*" seen: an unknown destination word skips the group
    bool hidden = false;         // \v
    bool inTable = false;        // \intbl: the paragraph is in a table cell
    Script script = Script::Any;
    int uc = 1;  // fallback units after \uN
    Qt::Alignment align = Qt::AlignLeft;
    CharFormat fmt;
};

struct Run {
    CharFormat fmt;
    QString text;
    int picture = -1;  // a run of one picture: its index in the pictures read
};

// The picture group being read.
struct PictureData {
    bool png = false;
    bool jpeg = false;
    QByteArray data;
    int hexHigh = -1;  // the first of two hex digits, while the second is awaited
    int width = 0;     // \picw, \pich: pixels
    int height = 0;
    int goalWidth = 0;  // \picwgoal, \pichgoal: twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// A picture as it goes into the document: the image and the size it is shown at (pixels).
struct Picture {
    QImage image;
    QSizeF shown;
};

struct Paragraph {
    Qt::Alignment align;
    std::size_t firstRun;
    std::size_t endRun;
};

struct Font {
    QString name;
    int charset = -1;
    int codePage = 0;  // \cpgN; 0: from the character set
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Replaces UTF-16 surrogates that are not part of a pair.
QString PairSurrogates(const QString& text) {
    QString out = text;
    for (qsizetype k = 0; k < out.size(); ++k) {
        const QChar c = out[k];
        if (c.isHighSurrogate() && k + 1 < out.size() && out[k + 1].isLowSurrogate()) {
            ++k;
        } else if (c.isSurrogate()) {
            out[k] = QChar::ReplacementCharacter;
        }
    }
    return out;
}

class Reader {
public:
    Reader(const char* begin, const char* end) : p_(begin), end_(end) {}

    // Reads the whole input; false with `error()` set when the file cannot be read.
    bool parse();
    const QString& error() const { return error_; }
    void build(QTextDocument& doc) const;

private:
    void fail(const QString& message) {
        if (error_.isEmpty()) {
            error_ = message;
        }
        p_ = end_;
    }

    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char c);
    void keyword(std::string_view name, bool hasParam, int param);
    bool skipFallback(int byte);
    void textByte(char byte);
    void codePageByte(char byte);
    void flush(bool atEnd = true, bool dropTail = false);
    void addChar(QChar c);
    void addCharToDest(QChar c);
    bool beginContent();
    QString* textRun();
    void pictureWord(Kw kw, bool hasParam, int param);
    void finishPicture();
    void endParagraph(Qt::Alignment align);
    void settleCellParagraph();
    void finishFont();
    void finishColor();
    int codePageOfFont(int font) const;
    int textCodePage() const;
    CodePageDecoder& decoder(int codePage);
    QTextCharFormat charFormat(const CharFormat& fmt) const;

    const char* p_;
    const char* end_;
    QString error_;

    State st_;
    std::vector<State> stack_;
    bool finished_ = false;  // the outermost group has closed
    bool bodySeen_ = false;  // some body text or paragraph mark has been read
    // The fallback after \uN: units still to skip; whether the last skipped byte began a
    // double-byte character; whether the next byte is its second half to skip as well
    // (writers that give \uc1 but two fallback bytes).
    int ucSkip_ = 0;
    bool fallbackLead_ = false;
    bool trailOwed_ = false;
    // Table cells: a \cell puts a tab before the next text of the row, and a \par inside a
    // cell ends its paragraph only when text other than the next cell follows, so that
    // "text\par\cell" (as some writers end each cell) keeps the row on one line.
    bool pendingCellTab_ = false;
    bool pendingCellPar_ = false;
    Qt::Alignment pendingCellParAlign_ = Qt::AlignLeft;

    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    std::vector<std::optional<QRgb>> colors_;

    // The font table entry being read.
    bool fontOpen_ = false;
    int fontNumber_ = 0;
    Font font_;

    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    // Code page bytes not yet turned into characters, and their code page.
    QByteArray pending_;
    int pendingCodePage_ = 0;
    std::map<int, std::unique_ptr<CodePageDecoder>> decoders_;

    PictureData pict_;
    std::vector<Picture> pictures_;
    qint64 picturePixels_ = 0;

    std::vector<Run> runs_;
    std::vector<Paragraph> paragraphs_;
    std::size_t paragraphFirstRun_ = 0;
    qsizetype chars_ = 0;
};

bool Reader::parse() {
    // Optional byte-order mark and white space, then "{\rtf".
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") {
        p_ += 3;
    }
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) {
        ++p_;
    }
    if (end_ - p_ < 5 || std::string_view(p_, 5) != "{\\rtf") {
        error_ = kNotRtf;
        return false;
    }

    while (p_ < end_ && !finished_) {
        const char c = *p_++;
        switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlWord();
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                textByte(c);
                break;
        }
    }
    if (!error_.isEmpty()) {
        return false;
    }
    // Cut off with groups still open: keep what was read if the body had begun (an
    // incomplete multi-byte character at the cut is dropped), otherwise nothing usable.
    const bool cutOff = !finished_;
    flush(true, cutOff);
    if (cutOff && !bodySeen_) {
        error_ = kCutBeforeBody;
        return false;
    }
    if (st_.dest == Dest::FontTable) {
        finishFont();
    }
    if (runs_.size() > paragraphFirstRun_ || paragraphs_.empty()) {
        paragraphs_.push_back({st_.align, paragraphFirstRun_, runs_.size()});
    }
    return error_.isEmpty();
}

void Reader::openGroup() {
    flush();
    if (stack_.size() >= kMaxDepth) {
        fail(kTooDeep);
        return;
    }
    stack_.push_back(st_);
    st_.starred = false;
    ucSkip_ = 0;
    trailOwed_ = false;
}

void Reader::closeGroup() {
    flush();
    ucSkip_ = 0;
    trailOwed_ = false;
    if (st_.dest == Dest::FontTable && fontOpen_) {
        finishFont();
    }
    if (stack_.empty()) {  // cannot happen: the first brace opened a group
        finished_ = true;
        return;
    }
    if (st_.dest == Dest::Picture && stack_.back().dest != Dest::Picture) {
        finishPicture();
    }
    st_ = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) {
        finished_ = true;
    }
}

void Reader::controlWord() {
    if (p_ >= end_) {
        return;
    }
    if (!IsLetter(*p_)) {
        const char c = *p_++;
        controlSymbol(c);
        return;
    }
    const char* nameBegin = p_;
    while (p_ < end_ && IsLetter(*p_)) {
        ++p_;
    }
    const std::string_view name(nameBegin, static_cast<std::size_t>(p_ - nameBegin));
    bool hasParam = false;
    bool negative = false;
    std::int64_t value = 0;
    if (p_ < end_ && *p_ == '-' && end_ - p_ >= 2 && IsDigit(p_[1])) {
        negative = true;
        ++p_;
    }
    while (p_ < end_ && IsDigit(*p_)) {
        hasParam = true;
        value = std::min<std::int64_t>(value * 10 + (*p_ - '0'), std::int64_t{1} << 40);
        ++p_;
    }
    if (p_ < end_ && *p_ == ' ') {
        ++p_;
    }
    if (negative) {
        value = -value;
    }
    const int param = static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN + 1, INT_MAX));

    if (name == "bin") {  // binary data: a picture's, or else skipped
        flush();
        if (hasParam && param > 0) {
            const auto n = static_cast<qsizetype>(std::min<std::int64_t>(param, end_ - p_));
            if (st_.dest == Dest::Picture) {
                pict_.data.append(p_, n);
            }
            p_ += n;
        }
        return;
    }
    flush();
    if (skipFallback(-1)) {
        return;
    }
    if (name.size() > 32) {  // longer than any control word
        return;
    }
    keyword(name, hasParam, param);
}

void Reader::controlSymbol(char c) {
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && p_ < end_ && HexValue(*p_) >= 0) {
            value = value * 16 + HexValue(*p_);
            ++p_;
            ++digits;
        }
        if (skipFallback(digits == 2 ? value : -1)) {
            return;
        }
        if (digits == 2) {
            codePageByte(static_cast<char>(value));
        }
        return;
    }
    flush();
    if (c == '*') {
        st_.starred = true;
        return;
    }
    if (skipFallback(-1)) {
        return;
    }
    switch (c) {
        case '\\':
        case '{':
        case '}':
            addCharToDest(QChar::fromLatin1(c));
            break;
        case '~':
            addCharToDest(QChar(0x00A0));
            break;
        case '-':
            addCharToDest(QChar(0x00AD));
            break;
        case '_':
            addCharToDest(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            keyword("par", false, 0);
            break;
        default:  // \: \| and unknown symbols
            break;
    }
}

void Reader::keyword(std::string_view name, bool hasParam, int param) {
    const detail::KwInfo* info = detail::FindKeyword(name);
    const bool starred = st_.starred;
    st_.starred = false;
    if (info == nullptr) {
        if (starred) {
            st_.dest = Dest::Skip;
        }
        return;
    }
    const Kw kw = info->kw;
    const bool on = !hasParam || param != 0;

    // Destination words first: they apply in any destination.
    switch (kw) {
        case Kw::SkipDest:
            st_.dest = Dest::Skip;
            return;
        case Kw::FontTable:
            st_.dest = st_.dest == Dest::Skip ? Dest::Skip : Dest::FontTable;
            return;
        case Kw::ColorTable:
            if (st_.dest != Dest::Skip) {
                st_.dest = Dest::ColorTable;
                colorSet_ = false;
                red_ = green_ = blue_ = 0;
            }
            return;
        case Kw::Upr:  // ANSI text first, then the same as Unicode in {\*\ud ...}
            st_.uprOuter = st_.dest;
            st_.dest = Dest::Skip;
            return;
        case Kw::Ud:
            st_.dest = st_.uprOuter;
            st_.uprOuter = Dest::Skip;
            return;
        case Kw::Field:
            return;
        case Kw::Pict:
            if (st_.dest != Dest::Skip) {
                st_.dest = Dest::Picture;
                pict_ = PictureData{};
            }
            return;
        default:
            break;
    }
    if (starred) {  // a known word after \* that is no destination of ours
        st_.dest = Dest::Skip;
        return;
    }
    if (st_.dest == Dest::Skip) {
        return;
    }
    if (st_.dest == Dest::Picture) {
        pictureWord(kw, hasParam, param);
        return;
    }

    // Words that matter in every kept destination.
    switch (kw) {
        case Kw::U: {
            if (!hasParam) {
                return;
            }
            const int code = param < 0 ? param + 65536 : param;
            addCharToDest(code >= 0 && code <= 0xFFFF ? QChar(static_cast<char16_t>(code))
                                                      : QChar(QChar::ReplacementCharacter));
            ucSkip_ = st_.uc;
            fallbackLead_ = false;
            trailOwed_ = false;
            return;
        }
        case Kw::Uc:
            st_.uc = hasParam ? std::clamp(param, 0, 16) : 1;
            return;
        case Kw::Char:
            addCharToDest(QChar(info->ch));
            return;
        case Kw::Rtf:
            return;
        case Kw::Ansi:
            documentCodePage_ = 1252;
            return;
        case Kw::AnsiCpg:
            if (hasParam) {
                documentCodePage_ = detail::IsKnownCodePage(param) ? param : 1252;
            }
            return;
        case Kw::Mac:
            documentCodePage_ = 10000;
            return;
        case Kw::Pc:
            documentCodePage_ = 437;
            return;
        case Kw::Pca:
            documentCodePage_ = 850;
            return;
        case Kw::Deff:
            if (hasParam) {
                defaultFont_ = param;
            }
            return;
        default:
            break;
    }

    if (st_.dest == Dest::FontTable) {
        switch (kw) {
            case Kw::F:
                if (fontOpen_) {  // entries without braces or without ';'
                    finishFont();
                }
                fontOpen_ = true;
                fontNumber_ = hasParam ? param : 0;
                font_ = Font{};
                return;
            case Kw::FCharset:
                font_.charset = hasParam ? param : -1;
                return;
            case Kw::Cpg:
                font_.codePage = hasParam && detail::IsKnownCodePage(param) ? param : 0;
                return;
            default:
                return;
        }
    }
    if (st_.dest == Dest::ColorTable) {
        const int component = std::clamp(hasParam ? param : 0, 0, 255);
        switch (kw) {
            case Kw::Red:
                red_ = component;
                colorSet_ = true;
                return;
            case Kw::Green:
                green_ = component;
                colorSet_ = true;
                return;
            case Kw::Blue:
                blue_ = component;
                colorSet_ = true;
                return;
            default:
                return;
        }
    }

    // Body text.
    if (info->associated && st_.script != Script::DoubleByte) {
        return;
    }
    CharFormat& fmt = st_.fmt;
    switch (kw) {
        case Kw::Ltrch:
            st_.script = Script::Any;
            return;
        case Kw::Rtlch:
            st_.script = Script::RightToLeft;
            return;
        case Kw::Loch:
            st_.script = Script::Latin;
            return;
        case Kw::Dbch:
            st_.script = Script::DoubleByte;
            return;
        case Kw::F:
            fmt.font = hasParam ? param : -1;
            return;
        case Kw::Fs:
            fmt.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : kDefaultHalfPoints;
            return;
        case Kw::B:
            fmt.bold = on;
            return;
        case Kw::I:
            fmt.italic = on;
            return;
        case Kw::Ul:
            fmt.underline = on;
            return;
        case Kw::UlNone:
            fmt.underline = false;
            return;
        case Kw::Cf:
            fmt.color = hasParam ? std::max(param, 0) : 0;
            return;
        case Kw::V:
            st_.hidden = on;
            return;
        case Kw::Plain:
            fmt = CharFormat{};
            st_.hidden = false;
            st_.script = Script::Any;
            return;
        case Kw::Pard:
            st_.align = Qt::AlignLeft;
            st_.inTable = false;
            return;
        case Kw::InTbl:
            st_.inTable = true;
            return;
        case Kw::Ql:
            st_.align = Qt::AlignLeft;
            return;
        case Kw::Qc:
            st_.align = Qt::AlignHCenter;
            return;
        case Kw::Qr:
            st_.align = Qt::AlignRight;
            return;
        case Kw::Qj:
            st_.align = Qt::AlignJustify;
            return;
        case Kw::Par:
            settleCellParagraph();
            if (st_.inTable) {
                pendingCellPar_ = true;
                pendingCellParAlign_ = st_.align;
                bodySeen_ = true;
            } else {
                endParagraph(st_.align);
            }
            return;
        case Kw::Line:
            addChar(QChar::LineSeparator);
            return;
        case Kw::Tab:
            addChar(QChar::Tabulation);
            return;
        case Kw::Cell:  // the tab goes in only if more text follows in the row
            pendingCellTab_ = true;
            bodySeen_ = true;
            return;
        case Kw::Row:
            endParagraph(st_.align);
            return;
        case Kw::Sect:  // page, column and section breaks end a paragraph that has text
            settleCellParagraph();
            if (runs_.size() > paragraphFirstRun_) {
                endParagraph(st_.align);
            }
            return;
        default:
            return;
    }
}

// Whether a unit of text (a byte 0-255, or -1 for a control word or symbol) belongs to the
// fallback of the last \uN and is to be skipped.
bool Reader::skipFallback(int byte) {
    if (ucSkip_ > 0) {
        --ucSkip_;
        fallbackLead_ = byte >= 0 && !fallbackLead_ &&
                        detail::IsLeadByte(textCodePage(), static_cast<unsigned char>(byte));
        if (ucSkip_ == 0) {
            trailOwed_ = fallbackLead_;
            fallbackLead_ = false;
        }
        return true;
    }
    if (trailOwed_) {
        trailOwed_ = false;
        return byte >= 0;
    }
    return false;
}

void Reader::textByte(char byte) {
    if (skipFallback(static_cast<unsigned char>(byte))) {
        return;
    }
    if (st_.dest == Dest::Picture) {  // hex digits of the data; blanks between them
        const int digit = HexValue(byte);
        if (digit >= 0 && pict_.hexHigh < 0) {
            pict_.hexHigh = digit;
        } else if (digit >= 0) {
            pict_.data.append(static_cast<char>(pict_.hexHigh * 16 + digit));
            pict_.hexHigh = -1;
        }
        return;
    }
    if (byte == ';' && st_.dest == Dest::FontTable) {
        flush();
        if (fontOpen_) {
            finishFont();
        }
        return;
    }
    if (byte == ';' && st_.dest == Dest::ColorTable) {
        finishColor();
        return;
    }
    if (byte == '\t') {
        flush();
        addCharToDest(QChar::Tabulation);
        return;
    }
    codePageByte(byte);
}

void Reader::codePageByte(char byte) {
    if (st_.dest != Dest::Text && st_.dest != Dest::FontTable) {
        return;
    }
    if (st_.dest == Dest::Text && st_.hidden) {
        return;
    }
    const int codePage = textCodePage();
    if (!pending_.isEmpty() && codePage != pendingCodePage_) {
        flush();
    }
    pendingCodePage_ = codePage;
    pending_.append(byte);
    if (pending_.size() >= kPendingFlushBytes) {
        flush(false);
    }
}

void Reader::flush(bool atEnd, bool dropTail) {
    if (pending_.isEmpty()) {
        return;
    }
    QString text;
    const int used =
        decoder(pendingCodePage_)
            .decode(pending_.constData(), static_cast<int>(pending_.size()), atEnd, dropTail, text);
    pending_.remove(0, used);
    for (const QChar c : text) {
        addCharToDest(c);
    }
}

void Reader::addCharToDest(QChar c) {
    if (st_.dest == Dest::Text) {
        addChar(c);
    } else if (st_.dest == Dest::FontTable && fontOpen_ && font_.name.size() < kMaxFontName) {
        font_.name.append(c);
    }
}

void Reader::addChar(QChar c) {
    if (st_.hidden || !error_.isEmpty()) {
        return;
    }
    const char16_t u = c.unicode();
    if (u == 0x2029) {
        settleCellParagraph();
        endParagraph(st_.align);
        return;
    }
    if ((u < 0x20 && u != u'\t') || u == 0x7F || u == 0xFFFC) {
        return;  // control characters and object markers have no place in plain text
    }
    if ((u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFE || u == 0xFFFF) {
        c = QChar::ReplacementCharacter;  // non-characters (the text document uses some)
    }
    if (!beginContent()) {
        return;
    }
    QString* text = textRun();
    if (text == nullptr) {
        return;
    }
    text->append(c);
    ++chars_;
}

// Content is about to be added to the paragraph: settles what a table cell left pending.
// False after a failure.
bool Reader::beginContent() {
    bodySeen_ = true;
    if (pendingCellTab_) {
        pendingCellPar_ = false;
    } else {
        settleCellParagraph();
    }
    if (chars_ + 2 > kMaxChars) {
        fail(kTooMuchContent);
        return false;
    }
    return true;
}

// The text run that takes the next character in the current format, with the tab of a
// pending cell already in it; null after a failure.
QString* Reader::textRun() {
    if (runs_.size() == paragraphFirstRun_ || !(runs_.back().fmt == st_.fmt) ||
        runs_.back().picture >= 0) {
        if (runs_.size() >= kMaxRuns) {
            fail(kTooMuchContent);
            return nullptr;
        }
        runs_.push_back({st_.fmt, QString()});
    }
    QString& text = runs_.back().text;
    if (pendingCellTab_) {
        pendingCellTab_ = false;
        text.append(QChar::Tabulation);
        ++chars_;
    }
    return &text;
}

void Reader::pictureWord(Kw kw, bool hasParam, int param) {
    const int value = hasParam ? param : 0;
    switch (kw) {
        case Kw::PngBlip:
            pict_.png = true;
            return;
        case Kw::JpegBlip:
            pict_.jpeg = true;
            return;
        case Kw::PicW:
            pict_.width = value;
            return;
        case Kw::PicH:
            pict_.height = value;
            return;
        case Kw::PicWGoal:
            pict_.goalWidth = value;
            return;
        case Kw::PicHGoal:
            pict_.goalHeight = value;
            return;
        case Kw::PicScaleX:
            pict_.scaleX = hasParam ? value : 100;
            return;
        case Kw::PicScaleY:
            pict_.scaleY = hasParam ? value : 100;
            return;
        default:
            return;
    }
}

// The picture group closed: a PNG or JPEG picture that decodes becomes a run of its own;
// any other kind (metafiles, bitmaps of old writers) is left out.
void Reader::finishPicture() {
    PictureData pict = std::move(pict_);
    pict_ = PictureData{};
    if ((!pict.png && !pict.jpeg) || st_.hidden || !error_.isEmpty()) {
        return;
    }
    QBuffer buffer(&pict.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, pict.png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() ||
        picturePixels_ + qint64{size.width()} * size.height() > kMaxPicturePixels) {
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return;
    }
    picturePixels_ += qint64{image.width()} * image.height();
    // Shown at the size the writer asked for, else one pixel per pixel.
    const double scaleX = std::clamp(pict.scaleX, 1, 10000) / 100.0;
    const double scaleY = std::clamp(pict.scaleY, 1, 10000) / 100.0;
    const double width = pict.goalWidth > 0 ? pict.goalWidth / 15.0 : image.width();
    const double height = pict.goalHeight > 0 ? pict.goalHeight / 15.0 : image.height();
    if (!beginContent()) {
        return;
    }
    if (pendingCellTab_ && textRun() == nullptr) {
        return;
    }
    if (runs_.size() >= kMaxRuns) {
        fail(kTooMuchContent);
        return;
    }
    pictures_.push_back({std::move(image), QSizeF(width * scaleX, height * scaleY)});
    runs_.push_back({st_.fmt, QString(), static_cast<int>(pictures_.size() - 1)});
    ++chars_;
}

void Reader::endParagraph(Qt::Alignment align) {
    if (!error_.isEmpty()) {
        return;
    }
    bodySeen_ = true;
    pendingCellTab_ = false;
    pendingCellPar_ = false;
    if (paragraphs_.size() >= kMaxParagraphs) {
        fail(kTooMuchContent);
        return;
    }
    paragraphs_.push_back({align, paragraphFirstRun_, runs_.size()});
    paragraphFirstRun_ = runs_.size();
}

void Reader::settleCellParagraph() {
    if (pendingCellPar_) {
        endParagraph(pendingCellParAlign_);
    }
}

void Reader::finishFont() {
    if (fonts_.size() < kMaxTableEntries || fonts_.count(fontNumber_) > 0) {
        font_.name = font_.name.trimmed();
        fonts_[fontNumber_] = font_;
    }
    fontOpen_ = false;
    font_ = Font{};
}

void Reader::finishColor() {
    if (colors_.size() < kMaxTableEntries) {
        if (colorSet_) {
            colors_.push_back(qRgb(red_, green_, blue_));
        } else {
            colors_.push_back(std::nullopt);
        }
    }
    colorSet_ = false;
    red_ = green_ = blue_ = 0;
}

int Reader::codePageOfFont(int font) const {
    const auto it = fonts_.find(font);
    if (it == fonts_.end()) {
        return documentCodePage_;
    }
    if (it->second.codePage != 0) {
        return it->second.codePage;
    }
    return detail::CodePageOfCharset(it->second.charset, documentCodePage_);
}

int Reader::textCodePage() const {
    if (st_.dest == Dest::FontTable) {  // the name of the entry being read
        if (font_.codePage != 0) {
            return font_.codePage;
        }
        return detail::CodePageOfCharset(font_.charset, documentCodePage_);
    }
    return codePageOfFont(st_.fmt.font < 0 ? defaultFont_ : st_.fmt.font);
}

CodePageDecoder& Reader::decoder(int codePage) {
    auto& slot = decoders_[codePage];
    if (!slot) {
        slot = std::make_unique<CodePageDecoder>(codePage);
    }
    return *slot;
}

QTextCharFormat Reader::charFormat(const CharFormat& fmt) const {
    QTextCharFormat out;
    const auto font = fonts_.find(fmt.font < 0 ? defaultFont_ : fmt.font);
    if (font != fonts_.end() && !font->second.name.isEmpty()) {
        out.setFontFamilies({font->second.name});
    }
    out.setFontPointSize(fmt.halfPoints / 2.0);
    if (fmt.bold) {
        out.setFontWeight(QFont::Bold);
    }
    if (fmt.italic) {
        out.setFontItalic(true);
    }
    if (fmt.underline) {
        out.setFontUnderline(true);
    }
    if (fmt.color >= 0 && static_cast<std::size_t>(fmt.color) < colors_.size() &&
        colors_[static_cast<std::size_t>(fmt.color)]) {
        out.setForeground(QColor(*colors_[static_cast<std::size_t>(fmt.color)]));
    }
    return out;
}

void Reader::build(QTextDocument& doc) const {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (std::size_t k = 0; k < paragraphs_.size(); ++k) {
        const Paragraph& para = paragraphs_[k];
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(para.align);
        const QTextCharFormat first =
            para.firstRun < para.endRun ? charFormat(runs_[para.firstRun].fmt) : QTextCharFormat();
        if (k == 0) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(first);
        } else {
            cursor.insertBlock(blockFormat, first);
        }
        for (std::size_t r = para.firstRun; r < para.endRun; ++r) {
            const Run& run = runs_[r];
            if (run.picture < 0) {
                cursor.insertText(PairSurrogates(run.text), charFormat(run.fmt));
                continue;
            }
            const Picture& picture = pictures_[static_cast<std::size_t>(run.picture)];
            const QString name = QStringLiteral("rtf-picture:%1").arg(run.picture);
            doc.addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
            QTextImageFormat format;
            format.merge(charFormat(run.fmt));
            format.setName(name);
            format.setWidth(picture.shown.width());
            format.setHeight(picture.shown.height());
            cursor.insertImage(format);
        }
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

}  // namespace

bool ReadRtf(const QByteArray& data, QTextDocument& doc, QString* error) {
    QString message;
    if (data.size() > kMaxInputBytes) {
        message = kTooLarge;
    } else {
        Reader reader(data.constData(), data.constData() + data.size());
        if (reader.parse()) {
            reader.build(doc);
            return true;
        }
        message = reader.error();
    }
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

QString TooLargeMessage() {
    return kTooLarge;
}

}  // namespace veyra::rtf
