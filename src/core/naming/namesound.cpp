#include "core/naming/namesound.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"

namespace veyra {

namespace {

// Each toned vowel with its plain letter and tone.
struct ToneMark {
    QChar marked;
    char plain;
    int tone;
};

constexpr std::array<ToneMark, 28> kToneMarks = {{
    {QChar(0x0101), 'a', 1}, {QChar(0x00E1), 'a', 2}, {QChar(0x01CE), 'a', 3},
    {QChar(0x00E0), 'a', 4}, {QChar(0x0113), 'e', 1}, {QChar(0x00E9), 'e', 2},
    {QChar(0x011B), 'e', 3}, {QChar(0x00E8), 'e', 4}, {QChar(0x012B), 'i', 1},
    {QChar(0x00ED), 'i', 2}, {QChar(0x01D0), 'i', 3}, {QChar(0x00EC), 'i', 4},
    {QChar(0x014D), 'o', 1}, {QChar(0x00F3), 'o', 2}, {QChar(0x01D2), 'o', 3},
    {QChar(0x00F2), 'o', 4}, {QChar(0x016B), 'u', 1}, {QChar(0x00FA), 'u', 2},
    {QChar(0x01D4), 'u', 3}, {QChar(0x00F9), 'u', 4}, {QChar(0x01D6), 'v', 1},
    {QChar(0x01D8), 'v', 2}, {QChar(0x01DA), 'v', 3}, {QChar(0x01DC), 'v', 4},
    {QChar(0x0144), 'n', 2}, {QChar(0x0148), 'n', 3}, {QChar(0x01F9), 'n', 4},
    {QChar(0x1E3F), 'm', 2},
}};

// Two-letter initials first, so that "zh" is not read as "z".
const std::array<QLatin1StringView, 23> kInitials = {
    QLatin1StringView("zh"), QLatin1StringView("ch"), QLatin1StringView("sh"),
    QLatin1StringView("b"),  QLatin1StringView("p"),  QLatin1StringView("m"),
    QLatin1StringView("f"),  QLatin1StringView("d"),  QLatin1StringView("t"),
    QLatin1StringView("n"),  QLatin1StringView("l"),  QLatin1StringView("g"),
    QLatin1StringView("k"),  QLatin1StringView("h"),  QLatin1StringView("j"),
    QLatin1StringView("q"),  QLatin1StringView("x"),  QLatin1StringView("r"),
    QLatin1StringView("z"),  QLatin1StringView("c"),  QLatin1StringView("s"),
    QLatin1StringView("y"),  QLatin1StringView("w"),
};

}  // namespace

std::optional<Syllable> ParseSyllable(const QString& reading) {
    Syllable s;
    int tone = 0;
    bool digit = false;  // a tone digit ends the syllable
    for (const QChar c : reading.trimmed().toLower()) {
        if (digit) {
            return std::nullopt;
        }
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            s.plain += c;
            continue;
        }
        if (c == QChar(0x00FC)) {  // ü
            s.plain += QLatin1Char('v');
            continue;
        }
        if (c >= QLatin1Char('1') && c <= QLatin1Char('5') && tone == 0) {
            tone = c.digitValue();
            digit = true;
            continue;
        }
        const auto mark = std::find_if(kToneMarks.begin(), kToneMarks.end(),
                                       [c](const ToneMark& m) { return m.marked == c; });
        if (mark == kToneMarks.end() || tone != 0) {
            return std::nullopt;
        }
        s.plain += QLatin1Char(mark->plain);
        tone = mark->tone;
    }
    if (s.plain.isEmpty()) {
        return std::nullopt;
    }
    s.tone = tone == 0 ? 5 : tone;
    for (const QLatin1StringView initial : kInitials) {
        if (s.plain.startsWith(initial) && s.plain.size() > initial.size()) {
            s.initial = initial;
            break;
        }
    }
    s.final = s.plain.mid(s.initial.size());
    return s;
}

QStringList SurnameReadings(const ReferenceTables& tables, const QString& surname) {
    const QStringList chars = SplitCharacters(surname);
    const QStringList listed = tables.surnameReadings(surname);
    if (listed.size() == chars.size()) {
        return listed;
    }
    // A surname outside the list: each character as a surname where it is one, else as the
    // character table reads it.
    QStringList out;
    for (const QString& zi : chars) {
        const QStringList single = tables.surnameReadings(zi);
        const auto row = single.isEmpty() ? tables.character(zi) : std::nullopt;
        out.append(!single.isEmpty() ? single.front() : row ? row->reading : QString());
    }
    return out;
}

}  // namespace veyra
