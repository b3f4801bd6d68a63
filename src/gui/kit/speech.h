#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace veyra {

// A name read aloud: espeak-ng's Mandarin voice that reads pinyin (cmn-latn-pinyin) speaks
// tone-numbered syllables ("zhang1 ya3 qing2"), so every syllable has the tone the name
// takes. Debian's plain Mandarin voice lacks many characters and reads them as English.
struct SpokenName {
    std::vector<short> samples;  // 16-bit mono
    int sampleRate = 0;
    QString message;  // why nothing can be spoken; empty when the samples are there
    bool ok() const { return message.isEmpty(); }
};

// The samples of tone-numbered pinyin, or the reason there are none (no voice).
SpokenName SynthesizePinyin(const QString& numbered);

// Speaks tone-numbered pinyin on the default audio output, without waiting; a missing voice
// or output is said in a message over `parent`.
void SpeakPinyin(const QString& numbered, QWidget* parent);

}  // namespace veyra
