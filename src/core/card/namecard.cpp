#include "core/card/namecard.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/naming/namesound.h"
#include "core/naming/suggest.h"
#include "core/numerology/analysis.h"
#include "core/version.h"

namespace veyra {

const QString kCardNote =
    QStringLiteral("五格数理是二十世纪才有的取名方法，五行是传统民俗，所列内容仅供参考。");

QString CardMeaning(const QString& meaning, int maxLength) {
    static const QString kClauseEnds = QStringLiteral("，。；：！？,;:!?");
    QString clause = meaning.trimmed();
    for (qsizetype i = 0; i < clause.size(); ++i) {
        if (kClauseEnds.contains(clause.at(i))) {
            clause.truncate(i);
            break;
        }
    }
    clause = clause.trimmed();
    // Characters, not UTF-16 units: a character outside the Basic Multilingual Plane is one.
    const QList<uint> units = clause.toUcs4();
    if (maxLength < 1 || units.size() <= maxLength) {
        return clause;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(units.constData()), maxLength - 1) +
           QChar(0x2026);
}

std::optional<Element> ElementNamed(const QString& name) {
    for (int e = 0; e < kElementCount; ++e) {
        if (ElementName(static_cast<Element>(e)) == name) {
            return static_cast<Element>(e);
        }
    }
    return std::nullopt;
}

namespace {

// `surname`: the whole surname when the character is part of it (read as a surname is:
// 葛 gě, 单 shàn), empty for a character of the given name.
CardCharacter characterOf(const ReferenceTables& tables, const QString& zi, std::int16_t strokes,
                          const QString& surname = {}) {
    CardCharacter c;
    c.zi = zi;
    c.strokes = strokes;
    c.surname = !surname.isEmpty();
    if (const auto row = tables.character(zi)) {
        c.reading = row->reading.isEmpty() ? row->pinyin : row->reading;
        c.element = ElementNamed(row->element.trimmed());
        c.meaning = CardMeaning(row->meaning);
    }
    if (c.surname) {
        const QStringList readings = SurnameReadings(tables, surname);
        const qsizetype at = SplitCharacters(surname).indexOf(zi);
        if (at >= 0 && at < readings.size() && !readings[at].isEmpty()) {
            c.reading = readings[at];
        }
    }
    return c;
}

}  // namespace

NameCard NameCardFrom(const ReferenceTables& tables, const Analysis& analysis, const BaZi* birth) {
    const GridState& s = analysis.state;
    const Interpretation& meaning = analysis.interpretation;
    NameCard card;
    card.name = s.xingZi1 + s.xingZi2 + s.mingZi1 + s.mingZi2;
    card.surnameLength = s.xingLen;
    const QString surname = s.xingZi1 + s.xingZi2;
    card.characters.push_back(characterOf(tables, s.xingZi1, s.xingBh1, surname));
    if (s.xingLen == 2) {
        card.characters.push_back(characterOf(tables, s.xingZi2, s.xingBh2, surname));
    }
    card.characters.push_back(characterOf(tables, s.mingZi1, s.mingBh1));
    if (s.mingLen == 2) {
        card.characters.push_back(characterOf(tables, s.mingZi2, s.mingBh2));
    }

    const auto numbers = ReportGridNumbers(s.grids());
    for (std::size_t i = 0; i < card.grids.size(); ++i) {
        CardGrid& g = card.grids[i];
        g.label = ReportGridLabels()[i].left(2);
        g.number = numbers[i];
        g.elementText = GridElement(g.number);
        const QChar element = GridElementChar(g.number);
        g.element = element.isNull() ? std::nullopt : ElementNamed(QString(element));
        g.verdict = meaning.gridMeanings[i].found ? meaning.gridMeanings[i].verdict : QString();
        if (g.element) {
            ++card.gridElements[static_cast<std::size_t>(*g.element)];
        }
    }

    card.threeTalentKey = meaning.threeTalentKey;
    card.threeTalentVerdict = meaning.threeTalent.found ? meaning.threeTalent.verdict : QString();
    card.pairingName = meaning.pairingName;
    card.pairingVerdict = meaning.pairing.found ? meaning.pairing.verdict : QString();

    if (birth == nullptr && analysis.chart) {
        birth = &*analysis.chart;
    }
    if (birth != nullptr && birth->ok()) {
        CardBirth b;
        b.when = QStringLiteral("%1 %2").arg(birth->input.date.toString(Qt::ISODate),
                                             birth->input.time.toString(QStringLiteral("HH:mm")));
        QStringList pillars;
        for (const Pillar& p : birth->pillars) {
            pillars << PillarName(p);
        }
        b.pillars = pillars.join(QLatin1Char(' '));
        b.counts = birth->counts.characters;
        card.birth = b;
    }
    for (int e = 0; e < kElementCount; ++e) {
        const auto i = static_cast<std::size_t>(e);
        if (card.gridElements[i] == 0 && (!card.birth || card.birth->counts[i] == 0)) {
            card.missing.push_back(static_cast<Element>(e));
        }
    }

    card.date = QDate::currentDate();
    card.version = QString::fromLatin1(kVersion);
    card.note = kCardNote;
    return card;
}

void AddSuggestion(NameCard& card, const Suggestion& suggestion) {
    CardScore score;
    score.points = suggestion.score;
    for (std::size_t p = 0; p < kScoreParts.size(); ++p) {
        const ScorePartRange& range = kScoreParts[p];
        score.parts.push_back(
            {QString::fromUtf8(range.label), suggestion.part(static_cast<int>(p)), range.max()});
    }
    card.score = score;
    if (suggestion.source) {
        const ClassicSource& c = *suggestion.source;
        card.classic = CardClassic{c.line, c.title, c.book, c.word, c.gloss};
    }
}

}  // namespace veyra
