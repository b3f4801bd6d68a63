/*
 * Finds a character's stroke count in the word table, picking among several rows for one character
 * either the smallest count or the earliest id. It also words the message for a character the
 * table lacks.
 */
#include "data/strokes.h"

#include "data/database.h"

namespace veyra {

std::optional<std::int16_t> LookUpStrokes(Database& textlib, QChar character, StrokeOrder order) {
    // CAST makes the text columns sort as numbers, so "9" comes before "12".
    Statement st = textlib.prepare(
        order == StrokeOrder::SmallestStrokes
            ? "SELECT bh FROM word WHERE Zi = ? ORDER BY CAST(bh AS INTEGER), id"
            : "SELECT bh FROM word WHERE Zi = ? ORDER BY CAST(id AS INTEGER)");
    st.bind(1, QString(character));
    // Only the first row of the chosen order is read.
    if (!st.next()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(st.integer("bh"));
}

QString MissingCharacterMessage(QChar character, bool withBang) {
    QString text = QStringLiteral("字库中尚无“") + character +
                   QStringLiteral("”字，请到作者网站更新字库，或自已添加");
    if (withBang) {
        text += QLatin1Char('!');
    }
    return text;
}

}  // namespace veyra
