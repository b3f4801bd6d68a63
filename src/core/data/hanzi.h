#pragma once

#include <QString>
#include <QStringList>

namespace veyra {

// Chinese characters as names use them: any CJK ideograph, including the extension blocks
// outside the Basic Multilingual Plane, is one character (one or two UTF-16 units).

// Whether the code point is a Han ideograph (Unicode script Han).
bool IsHanCodePoint(char32_t codePoint);
// Every character of the text is a Han ideograph (an empty text passes).
bool IsHanText(const QString& text);
// The characters of a text, each as its own text (a pair of surrogates stays together).
QStringList SplitCharacters(const QString& text);
// The number of characters (code points) of a text.
qsizetype CharacterCount(const QString& text);
// The text without surrounding blanks, ASCII or full-width (U+3000).
QString TrimBlanks(const QString& text);
// Typed or read text as the look-ups take it: in Unicode normal form C (a compatibility
// ideograph such as U+F92C becomes its unified form 郎) and without surrounding blanks.
QString NormalizeTyped(const QString& text);
// What is wrong with a name that is not all Han characters: a blank inside it, an invisible
// character (zero width, a variation selector), or else not Chinese ("请输入中文").
QString NotHanMessage(const QString& text);

}  // namespace veyra
