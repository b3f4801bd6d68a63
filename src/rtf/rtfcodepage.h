#pragma once

#include <QString>

// Code pages of rich-text files: which code page a font's character set means, and turning
// code page bytes into text.
namespace veyra::rtf::detail {

// The Windows code page of an RTF \fcharset value; `documentCodePage` for the ANSI and
// default sets (0, 1) and for values that name no code page.
int CodePageOfCharset(int charset, int documentCodePage);

// Code pages the decoder reads as themselves; any other is read as 1252.
bool IsKnownCodePage(int codePage);

// Whether `byte` begins a two-byte character in a double-byte code page (932, 936, 949,
// 950, 1361); false for every byte of other code pages.
bool IsLeadByte(int codePage, unsigned char byte);

// Converts the bytes of one Windows code page (936, 950, 1252, 65001, ...) to UTF-16.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    int codePage() const { return codePage_; }

    // Appends the characters of `data[0, len)` to `out` and returns the number of bytes
    // used. A byte that starts no valid character gives U+FFFD. An incomplete character at
    // the end is left unused unless `atEnd`, in which case it is dropped when `dropTail` and
    // gives U+FFFD otherwise.
    int decode(const char* data, int len, bool atEnd, bool dropTail, QString& out);

private:
    int codePage_;
    void* cd_;  // iconv_t
};

}  // namespace veyra::rtf::detail
