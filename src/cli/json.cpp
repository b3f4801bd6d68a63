#include "cli/json.h"

namespace veyra::cli {

void JsonWriter::next(const char* key) {
    if (!empty_.empty()) {
        if (!empty_.back()) {
            text_ += QLatin1Char(',');
        }
        empty_.back() = false;
    }
    if (key != nullptr) {
        string(QString::fromUtf8(key));
        text_ += QLatin1Char(':');
    }
}

void JsonWriter::string(const QString& s) {
    text_ += QLatin1Char('"');
    const QChar* data = s.constData();
    const qsizetype size = s.size();
    qsizetype run = 0;  // start of the characters not yet copied
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        text_.append(data + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                text_ += QLatin1String("\\\"");
                break;
            case '\\':
                text_ += QLatin1String("\\\\");
                break;
            case '\n':
                text_ += QLatin1String("\\n");
                break;
            case '\r':
                text_ += QLatin1String("\\r");
                break;
            case '\t':
                text_ += QLatin1String("\\t");
                break;
            default:
                text_ += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
        }
    }
    text_.append(data + run, size - run);
    text_ += QLatin1Char('"');
}

JsonWriter& JsonWriter::beginObject(const char* key) {
    next(key);
    text_ += QLatin1Char('{');
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    text_ += QLatin1Char('}');
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray(const char* key) {
    next(key);
    text_ += QLatin1Char('[');
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += QLatin1Char(']');
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, const QString& text) {
    next(key);
    string(text);
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, std::int64_t number) {
    next(key);
    text_ += QString::number(number);
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, bool flag) {
    next(key);
    text_ += flag ? QLatin1String("true") : QLatin1String("false");
    return *this;
}

}  // namespace veyra::cli
