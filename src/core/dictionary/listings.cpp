#include "core/dictionary/listings.h"

#include "core/data/database.h"
#include "core/naming/candidates.h"
#include "core/numerology/report.h"

namespace veyra {

QString ListAllCharacters(Database& textlib) {
    QString text = QStringLiteral("字库中的字：") + kCrLf;
    text.reserve(64 * 1024);
    Statement st = textlib.prepare("SELECT bh, Zi FROM word ORDER BY CAST(bh AS INTEGER), id");
    qint64 current = 0;
    qint64 next = 1;
    bool more = st.next();
    while (more) {
        if (current != next) {
            text += kCrLf + kCrLf + QLatin1Char('[') + QString::number(next) +
                    QStringLiteral("]画的字") + kCrLf + kCrLf;
        }
        current = st.integer("bh");
        text += st.text("zi") + QStringLiteral("  ");
        more = st.next();
        if (more) {
            next = st.integer("bh");
        }
    }
    return text + kCrLf;
}

QString ListByStrokes(const ReferenceTables& tables, const QString& typed) {
    bool whole = false;
    const int strokes = typed.trimmed().toInt(&whole);
    QString text = QStringLiteral("笔画数为") + typed + QStringLiteral("的字： ") +
                   QString(20, QLatin1Char('*')) + kCrLf + kCrLf;
    for (const QChar element : QStringLiteral("金木水火土")) {
        // A stroke count that is not a whole number matches no row: the headings stay.
        text +=
            CandidateBlock(tables, whole ? static_cast<std::int16_t>(strokes) : std::int16_t{-1},
                           QString(element), QString());
    }
    return text + kCrLf;
}

}  // namespace veyra
