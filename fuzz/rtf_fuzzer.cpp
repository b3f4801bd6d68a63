// libFuzzer target for the RTF reader: any input must be read without a crash, a hang or
// unbounded memory, and what the reader accepts must survive a trip through the writer.
#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rtf/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    QString error;
    if (!veyra::rtf::ReadRtf(input, doc, &error)) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "failure without a message\n");
            std::abort();
        }
        return 0;
    }
    const QByteArray written = veyra::rtf::WriteRtf(doc);
    QTextDocument copy;
    if (!veyra::rtf::ReadRtf(written, copy, &error)) {
        std::fprintf(stderr, "own output rejected: %s\n", error.toUtf8().constData());
        std::abort();
    }
    if (copy.toRawText() != doc.toRawText()) {
        std::fprintf(stderr, "round trip changed the text:\n%s\n---\n%s\n",
                     doc.toRawText().toUtf8().constData(), copy.toRawText().toUtf8().constData());
        std::abort();
    }
    return 0;
}
