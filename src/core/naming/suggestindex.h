#pragma once

// The lookup structures of the name suggestions, shared by the files of the engine only.

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/naming/suggest.h"

namespace veyra {

// A syllable as small numbers, for comparing neighbours quickly.
struct Sound {
    int syllable = -1;  // interned plain syllable; -1 when unknown to the tables
    int initial = -1;   // interned initial; -1 for none
    int final = -1;
    int tone = 5;
};

inline quint64 PairKey(int a, int b) {
    return (quint64(quint32(a)) << 32) | quint32(b);
}

struct SuggestionData::Index {
    QHash<QString, int> characterAt;  // zi → index into characters
    QHash<QString, int> syllables;    // plain syllable → id
    QHash<QString, int> parts;        // initials and finals → id
    std::vector<Sound> sounds;        // per character

    // The sound entries as syllable ids, with tones (or none), found by their toneless
    // syllables.
    struct Block {
        std::vector<int> syllables;
        std::vector<int> tones;  // empty: any tone
        bool full = false;
        int entry = 0;  // into blocks()
    };
    std::vector<Block> blocks;
    QHash<quint64, std::vector<int>> blocksBySound;  // SoundKey of the syllables → blocks

    // What each pair of characters is as a word: per first character, (second, WordKind),
    // sorted by second.
    std::vector<std::vector<std::pair<int, std::uint8_t>>> wordsFrom;
    QHash<quint64, QString> wordGloss;  // pair → the reviewed name word's gloss

    // Classic names: the sources, the source of each pair and each single character, and
    // the pairs in line order.
    std::vector<ClassicSource> sources;
    QHash<quint64, int> pairSource;
    std::vector<int> singleSource;  // per character, -1 when in no usable line
    std::vector<std::pair<int, int>> classicPairs;

    int intern(QHash<QString, int>& table, const QString& text) {
        const auto it = table.constFind(text);
        if (it != table.constEnd()) {
            return *it;
        }
        const int id = static_cast<int>(table.size());
        table.insert(text, id);
        return id;
    }
    Sound soundOf(const Syllable& s) const {
        Sound out;
        out.syllable = syllables.value(s.plain, -1);
        out.initial = s.initial.isEmpty() ? -1 : parts.value(s.initial, -1);
        out.final = parts.value(QLatin1Char('-') + s.final, -1);
        out.tone = s.tone;
        return out;
    }
    // What the pair (a, b) of character indexes is as a word.
    int wordKind(int a, int b) const {
        if (a < 0 || b < 0) {
            return kNoWord;
        }
        const auto& row = wordsFrom[static_cast<std::size_t>(a)];
        const auto it =
            std::lower_bound(row.begin(), row.end(), std::make_pair(b, std::uint8_t(0)));
        return it != row.end() && it->first == b ? int(it->second) : int(kNoWord);
    }
};

// The key of a run of syllables (ids below 4096), for finding the sound entries.
inline quint64 SoundKey(const int* syllables, int n) {
    quint64 key = static_cast<quint64>(n);
    for (int i = 0; i < n; ++i) {
        key = (key << 12) | static_cast<quint64>(syllables[i] & 0xFFF);
    }
    return key;
}

}  // namespace veyra
