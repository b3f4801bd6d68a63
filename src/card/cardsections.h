#pragma once

namespace veyra {
struct NameCard;
}

// The parts of the name card, each painted at its place. Internal to the card's painting.
namespace veyra::cardpaint {

class CardCanvas;
struct Sections;

// The paper, its border, the header line and the seal in the corner.
void PaintFrame(CardCanvas& canvas, const NameCard& card, const Sections& sections);
// The name's characters side by side: reading, character, strokes and element, meaning.
void PaintName(CardCanvas& canvas, const NameCard& card);
// The five grids as a diagram beside the characters they sum.
void PaintDiagram(CardCanvas& canvas, const NameCard& card, const Sections& sections);
// The right column: three talents and the person/outer pairing, then the elements.
void PaintTalents(CardCanvas& canvas, const NameCard& card, const Sections& sections);
// The element balance of the grids (and of a birth) from `top` down.
void PaintElements(CardCanvas& canvas, const NameCard& card, double top);
// A suggested name's score: the total and its parts.
void PaintScore(CardCanvas& canvas, const NameCard& card, const Sections& sections);
// The classic line a name was taken from.
void PaintClassic(CardCanvas& canvas, const NameCard& card, const Sections& sections);
// The version, the date and the note at the bottom.
void PaintFooter(CardCanvas& canvas, const NameCard& card, const Sections& sections);

}  // namespace veyra::cardpaint
