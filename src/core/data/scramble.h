#pragma once

#include <QString>

namespace veyra {

// The characters of the text in reverse order (a character outside the BMP stays whole).
QString ReverseText(const QString& text);

// Scrambles or unscrambles a stored text: reverses it and XORs each character's
// code-page-936 code with 58. Applying it twice gives back the text it was first given,
// for every text: a code that names no character in the code page is carried by a
// private-use character that scrambles back, and characters outside the code page pass
// through unchanged.
QString ScrambleText(const QString& text);

}  // namespace veyra
