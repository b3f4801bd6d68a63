#include "rtf/rtfcodepage.h"

#include <iconv.h>

#include <QByteArray>
#include <cerrno>

namespace veyra::rtf::detail {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

QByteArray IconvName(int codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 10000:
            return "MACINTOSH";
        case 1361:
            return "JOHAB";
        case 54936:
            return "GB18030";
        case 20936:
            return "GB2312";
        default:
            return "CP" + QByteArray::number(codePage);
    }
}

}  // namespace

int CodePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
        case 2:  // symbol fonts: their bytes are glyph positions, read them as 1252
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:  // 0 ANSI, 1 default, and unknown sets
            return documentCodePage;
    }
}

bool IsKnownCodePage(int codePage) {
    switch (codePage) {
        case 437:
        case 850:
        case 852:
        case 866:
        case 874:
        case 932:
        case 936:
        case 949:
        case 950:
        case 1250:
        case 1251:
        case 1252:
        case 1253:
        case 1254:
        case 1255:
        case 1256:
        case 1257:
        case 1258:
        case 1361:
        case 10000:
        case 20936:
        case 54936:
        case 65001:
            return true;
        default:
            return false;
    }
}

bool IsLeadByte(int codePage, unsigned char byte) {
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
        case 20936:
            return byte >= 0x81 && byte <= 0xFE;
        case 1361:
            return byte >= 0x84 && byte <= 0xF9;
        default:
            return false;
    }
}

CodePageDecoder::CodePageDecoder(int codePage) : codePage_(codePage), cd_(kNoConverter) {
    if (IsKnownCodePage(codePage)) {
        cd_ = iconv_open("UTF-16LE", IconvName(codePage).constData());
    }
    if (cd_ == kNoConverter) {
        codePage_ = 1252;
        cd_ = iconv_open("UTF-16LE", "CP1252");
    }
}

CodePageDecoder::~CodePageDecoder() {
    if (cd_ != kNoConverter) {
        iconv_close(static_cast<iconv_t>(cd_));
    }
}

int CodePageDecoder::decode(const char* data, int len, bool atEnd, bool dropTail, QString& out) {
    if (len <= 0) {
        return 0;
    }
    const iconv_t cd = static_cast<iconv_t>(cd_);
    if (cd == kNoConverter) {  // not even 1252 available: bytes as Latin-1
        out.append(QString::fromLatin1(data, len));
        return len;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t buffer[512];
    char* in = const_cast<char*>(data);
    size_t inLeft = static_cast<size_t>(len);
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = rc == static_cast<size_t>(-1) ? errno : 0;
        const auto units = static_cast<qsizetype>((sizeof buffer - outLeft) / 2);
        for (qsizetype k = 0; k < units; ++k) {
            out.append(QChar(buffer[k]));  // UTF-16LE: native order on the hosts we build for
        }
        if (error == E2BIG || (error == 0 && inLeft > 0)) {
            continue;
        }
        if (error == EILSEQ) {
            out.append(QChar::ReplacementCharacter);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else if (error == EINVAL) {  // incomplete character at the end
            if (!atEnd) {
                break;
            }
            if (!dropTail) {
                out.append(QChar::ReplacementCharacter);
            }
            in += inLeft;
            inLeft = 0;
        } else if (error != 0) {  // anything else: give up on the rest, byte by byte
            out.append(QChar::ReplacementCharacter);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Stateful converters (1258 composes accents) may still hold a character back.
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    const auto units = static_cast<qsizetype>((sizeof buffer - outLeft) / 2);
    for (qsizetype k = 0; k < units; ++k) {
        out.append(QChar(buffer[k]));
    }
    return static_cast<int>(in - data);
}

}  // namespace veyra::rtf::detail
