// veyra-cli's name card command: card.

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "card/cardoutput.h"
#include "cli/command.h"
#include "cli/inputs.h"
#include "core/card/namecard.h"

namespace veyra::cli {

namespace {

// The width of a card picture: by default, and the narrowest and widest taken.
constexpr int kCardPictureWidthDefault = 1200;
constexpr int kCardPictureWidthMin = 300;
constexpr int kCardPictureWidthMax = 10000;

// The picture's width --width asks for (the default without it); nothing when it is no
// width the card takes.
std::optional<int> pictureWidthOf(const QString& text) {
    if (text.isEmpty()) {
        return kCardPictureWidthDefault;
    }
    bool ok = false;
    const int width = text.toInt(&ok);
    if (!ok || width < kCardPictureWidthMin || width > kCardPictureWidthMax) {
        return std::nullopt;
    }
    return width;
}

// Writes the card into the files --png and --pdf name and adds their names to the result's
// text, one a line; false, with the result the refusal, when a file could not be written.
bool writeCardFiles(const NameCard& card, int width, const Options& o, QSize& picture, Result& r) {
    // A file that could not be written wholly is never reported as made.
    auto cannotWrite = [&r](const QString& failure) {
        r = refused(QStringLiteral("veyra-cli: ") + failure, kOutputFailed);
        return false;
    };
    if (!o.png.isEmpty()) {
        const QString failure = WriteNameCardPng(card, width, o.png, &picture);
        if (!failure.isEmpty()) {
            return cannotWrite(failure);
        }
        r.text += o.png + QLatin1Char('\n');
    }
    if (!o.pdf.isEmpty()) {
        const QString failure = WriteNameCardPdf(card, o.pdf);
        if (!failure.isEmpty()) {
            return cannotWrite(failure);
        }
        r.text += o.pdf + QLatin1Char('\n');
    }
    return true;
}

// A name's card painted into a PNG picture and/or a one-page PDF.
Result cardOf(AppContext& context, const QString& name, const Options& o) {
    if (o.pdf.isEmpty() && o.png.isEmpty()) {
        return refused(QStringLiteral("veyra-cli: card takes --png FILE, --pdf FILE or both"),
                       kUsage);
    }
    const auto width = pictureWidthOf(o.width);
    if (!width) {
        return refused(QStringLiteral("veyra-cli: --width takes a number of pixels from %1 to %2")
                           .arg(kCardPictureWidthMin)
                           .arg(kCardPictureWidthMax),
                       kUsage);
    }
    Result r;
    std::optional<BirthInput> birth;
    if (!o.birth.isEmpty()) {
        birth = birthInputOf(o.birth, o, r);
        if (!birth) {
            return r;
        }
    }
    const auto a = analysed(context, name, o.compound, r, birth);
    if (!a) {
        return r;
    }
    const NameCard card = NameCardFrom(context.tables(), *a);
    QSize picture;
    if (!writeCardFiles(card, *width, o, picture, r)) {
        return r;
    }
    r.json = jsonMembers([&](JsonWriter& w) {
        w.value("name", card.name);
        if (!o.png.isEmpty()) {
            w.value("png", o.png)
                .value("width", std::int64_t{picture.width()})
                .value("height", std::int64_t{picture.height()});
        }
        if (!o.pdf.isEmpty()) {
            w.value("pdf", o.pdf);
        }
    });
    return r;
}

}  // namespace

void AddCardCommands(CommandTable& table) {
    table.try_emplace(
        QStringLiteral("card"),
        Command{.arguments = 1,
                .run = [](RunContext& c, const QStringList& a,
                          const Options& o) { return cardOf(c.app, a[0], o); },
                .options = birthOptionNames() +
                           QStringList{QStringLiteral("compound"), QStringLiteral("birth"),
                                       QStringLiteral("pdf"), QStringLiteral("png"),
                                       QStringLiteral("width")},
                .paints = true});
}

}  // namespace veyra::cli
