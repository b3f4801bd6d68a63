#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace veyra::cli {

// Writes compact JSON straight into a text. Qt's JSON objects cost tens of microseconds
// per analysis, more than the analysis itself; a batch of 100,000 names writes through this.
// Members are written in call order; the writer places the commas.
class JsonWriter {
public:
    JsonWriter() { text_.reserve(4096); }

    JsonWriter& beginObject(const char* key = nullptr);
    JsonWriter& endObject();
    JsonWriter& beginArray(const char* key = nullptr);
    JsonWriter& endArray();
    JsonWriter& value(const char* key, const QString& text);
    JsonWriter& value(const char* key, std::int64_t number);
    JsonWriter& value(const char* key, bool flag);

    const QString& text() const { return text_; }

private:
    void next(const char* key);
    void string(const QString& s);

    QString text_;
    std::vector<bool> empty_;  // per open object or array: nothing written in it yet
};

}  // namespace veyra::cli
