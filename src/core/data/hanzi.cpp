#include "core/data/hanzi.h"

#include <QChar>

namespace veyra {

bool IsHanCodePoint(char32_t codePoint) {
    return QChar::script(codePoint) == QChar::Script_Han;
}

bool IsHanText(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (!IsHanCodePoint(c)) {
            return false;
        }
    }
    return true;
}

QStringList SplitCharacters(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return characters;
}

qsizetype CharacterCount(const QString& text) {
    return SplitCharacters(text).size();
}

QString TrimBlanks(const QString& text) {
    auto blank = [](QChar c) { return c.isSpace() || c == QChar(0x3000); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start))) {
        ++start;
    }
    while (end > start && blank(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

}  // namespace veyra
