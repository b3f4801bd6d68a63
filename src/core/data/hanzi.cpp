#include "core/data/hanzi.h"

#include <QChar>

#include "core/data/strokes.h"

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

QString NormalizeTyped(const QString& text) {
    return TrimBlanks(text.normalized(QString::NormalizationForm_C));
}

QString NotHanMessage(const QString& text) {
    // Only where the rest is Chinese is a blank or an invisible character what is wrong.
    bool blank = false;
    bool invisible = false;
    bool other = false;
    for (const char32_t c : text.toUcs4()) {
        const bool isBlank = QChar::isSpace(c) || c == 0x3000;
        const bool isInvisible = (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF ||
                                 (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
        blank = blank || isBlank;
        invisible = invisible || isInvisible;
        other = other || (!isBlank && !isInvisible && !IsHanCodePoint(c));
    }
    if (other) {
        return kNotChineseMessage;
    }
    if (invisible) {
        return QStringLiteral("名字里夹着看不见的字符（零宽字符或异体选择符），请删去后重新输入");
    }
    return blank ? QStringLiteral("名字中间有空格，请去掉空格") : kNotChineseMessage;
}

}  // namespace veyra
