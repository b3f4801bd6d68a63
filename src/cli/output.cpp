#include "cli/output.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QStringView>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/json.h"
#include "cli/linereader.h"

namespace veyra::cli {

void Output::write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (!failed_ && std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
                        static_cast<size_t>(bytes.size())) {
        fail();
    }
}

bool Output::finish() {
    if (!failed_ && std::fflush(stdout) != 0) {
        fail();
    }
    if (failed_) {
        std::fprintf(stderr, "veyra-cli: 无法写出结果：%s\n", std::strerror(error_));
    }
    return !failed_;
}

void Output::fail() {
    failed_ = true;
    error_ = errno;
}

namespace {

// The text form of one batch line: the input, a tab, then the result on one line.
QString batchLine(const QString& input, const Result& r) {
    if (r.code != kDone) {
        return input + QStringLiteral("\t错误：") + r.message + QLatin1Char('\n');
    }
    QString text = lineFeeds(r.text);
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return input + QLatin1Char('\t') + text + QLatin1Char('\n');
}

QString batchJson(const QString& input, const Result& r) {
    JsonWriter w;
    w.beginObject().value("input", input);
    if (r.code != kDone) {
        w.value("error", r.message).value("code", std::int64_t{r.code});
        w.endObject();
        return w.text() + QLatin1Char('\n');
    }
    // The result's own members follow the input (a birth chart names its input itself).
    if (r.json.startsWith(QStringLiteral("{\"input\":"))) {
        return r.json + QLatin1Char('\n');
    }
    QString line;
    line.reserve(w.text().size() + r.json.size() + 2);
    line.append(w.text());
    line.append(QLatin1Char(','));
    line.append(QStringView(r.json).mid(1));
    line.append(QLatin1Char('\n'));
    return line;
}

}  // namespace

int printSingle(const Result& r, const Options& o, Output& out) {
    if (!r.warning.isEmpty()) {
        err(QStringLiteral("veyra-cli: 注意：") + r.warning);
    }
    if (r.code != kDone) {
        if (!r.text.isEmpty() && !o.json) {
            out.write(lineFeeds(r.text));
        }
        err(r.message);
        return r.code;
    }
    if (!r.note.isEmpty()) {
        err(r.note.trimmed());
    }
    if (o.json) {
        // A single result is printed indented, for reading.
        out.write(QString::fromUtf8(
            QJsonDocument::fromJson(r.json.toUtf8()).toJson(QJsonDocument::Indented)));
    } else {
        out.write(lineFeeds(r.text));
    }
    return kDone;
}

int runBatch(RunContext& context, const Command& command, const Options& o, Output& out) {
    LineReader in(stdin);
    int code = kDone;
    LineReader::Line line;
    while (in.next(line)) {
        const QString input = line.text.trimmed();
        const Result r = line.tooLong
                             ? refused(QStringLiteral("这一行太长（超过 %1 字节），没有处理")
                                           .arg(LineReader::kMaxLineBytes),
                                       kRefused)
                             : command.run(context, {input}, o);
        if (r.code != kDone && code == kDone) {
            code = r.code;
        }
        if (!r.warning.isEmpty() && !o.json) {
            err(QStringLiteral("veyra-cli: ") + input + QStringLiteral("：注意：") + r.warning);
        }
        out.write(o.json ? batchJson(input, r) : batchLine(input, r));
        if (out.failed()) {
            break;  // the output is gone (a closed pipe, a full disk): stop at once
        }
    }
    if (in.failed()) {
        err(QStringLiteral("veyra-cli: 无法读入：%1")
                .arg(QString::fromLocal8Bit(std::strerror(in.error()))));
        return kOutputFailed;
    }
    return code;
}

}  // namespace veyra::cli
