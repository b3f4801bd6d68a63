#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace veyra {

// One syllable of a reading: plain pinyin (lower case, ü as v), its tone (1-4, 5 for the
// neutral tone), and the initial and final it splits into.
struct Syllable {
    QString plain;    // "zhang", "lv"
    int tone = 5;     // 1..4, 5 neutral
    QString initial;  // "zh", "l", "y"; empty for a syllable that starts with a, o or e
    QString final;    // the rest: "ang", "v"
    bool operator==(const Syllable&) const = default;

    // 平 (tones 1, 2) or 仄 (3, 4); the neutral tone counts as neither.
    bool level() const { return tone == 1 || tone == 2; }
    // "zhang1": the plain syllable with its tone digit.
    QString numbered() const { return plain + QString::number(tone); }
};

// A reading with tone marks ("zhāng", "lǜ", "nǚ") or with a tone digit ("zhang1", "lv4") as a
// syllable; nothing when it is not one Latin syllable. A reading without mark or digit is
// the neutral tone.
std::optional<Syllable> ParseSyllable(const QString& reading);

// The reading of a character when it is a surname, where that differs from its common
// reading (单 shàn, 曾 zēng, 区 ōu …); a null string otherwise. Compound surnames are read
// character by character, with the readings of the few that differ (尉迟 yù chí, 万俟 mò qí).
QString SurnameReading(const QString& character, const QString& compoundSurname = {});

}  // namespace veyra
