#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace veyra {

class ReferenceTables;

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

// The reading of each character of a surname as a surname (单 shàn, 曾 zēng, 卜 bǔ; 尉迟 yù
// chí), from the surname list of the reference tables; a surname outside the list is read
// character by character, as a surname where the character is one.
QStringList SurnameReadings(const ReferenceTables& tables, const QString& surname);

}  // namespace veyra
