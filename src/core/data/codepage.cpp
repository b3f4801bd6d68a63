#include "core/data/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

namespace veyra::cp936 {

namespace {

// One converter per direction and thread; iconv descriptors carry shift state.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in` completely; returns the number of output bytes, or -1 on failure.
    int convert(const char* in, size_t inLen, char* out, size_t outLen) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            return -1;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inLen;
        size_t outLeft = outLen;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0) {
            return -1;
        }
        return static_cast<int>(outLen - outLeft);
    }

private:
    iconv_t cd_;
};

Converter& toCodePage() {
    thread_local Converter converter("CP936", "UTF-16LE");
    return converter;
}

Converter& fromCodePage() {
    thread_local Converter converter("UTF-16LE", "CP936");
    return converter;
}

}  // namespace

std::optional<std::uint16_t> Encode(QChar c) {
    if (c.isSurrogate()) {
        return std::nullopt;
    }
    const char16_t unit = c.unicode();
    const char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    unsigned char out[8];
    const int n = toCodePage().convert(in, 2, reinterpret_cast<char*>(out), sizeof out);
    if (n == 1) {
        return out[0];
    }
    if (n == 2) {
        return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
    }
    return std::nullopt;
}

std::optional<QChar> Decode(std::uint16_t code) {
    char in[2];
    size_t len = 0;
    if (code <= 0xFF) {
        in[len++] = static_cast<char>(code);
    } else {
        in[len++] = static_cast<char>(code >> 8);
        in[len++] = static_cast<char>(code & 0xFF);
    }
    unsigned char out[8];
    const int n = fromCodePage().convert(in, len, reinterpret_cast<char*>(out), sizeof out);
    if (n != 2) {
        return std::nullopt;  // nothing, or a character outside one UTF-16 unit
    }
    return QChar(static_cast<char16_t>(out[0] | out[1] << 8));
}

int ByteLength(QChar c) {
    const auto code = Encode(c);
    if (!code) {
        return 0;
    }
    return *code > 0xFF ? 2 : 1;
}

}  // namespace veyra::cp936

namespace veyra {

bool IsChineseChar(QChar c) {
    return cp936::ByteLength(c) == 2;
}

bool IsChineseText(const QString& text) {
    for (const QChar c : text) {
        if (!IsChineseChar(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace veyra
