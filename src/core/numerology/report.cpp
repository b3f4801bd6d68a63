#include "core/numerology/report.h"

#include <QStringList>
#include <optional>

#include "core/birth/bazi.h"
#include "core/data/referencetables.h"

namespace veyra {

namespace {

QString missingLine(const QString& what) {
    return QStringLiteral("（数理表中没有%1的解说）").arg(what);
}

Meaning meaningOf(const VerdictText* row, const QString& what) {
    Meaning m;
    if (row) {
        m.found = true;
        m.text = row->text;
        m.verdict = row->verdict;
        m.line = MeaningLine(m.text, m.verdict);
    } else {
        m.line = missingLine(what);
    }
    return m;
}

std::optional<Element> elementOfGrid(std::int32_t n) {
    const QChar c = GridElementChar(n);
    for (int e = 0; e < kElementCount; ++e) {
        if (!c.isNull() && ElementName(static_cast<Element>(e)) == QString(c)) {
            return static_cast<Element>(e);
        }
    }
    return std::nullopt;
}

// The cycle of generation: 木生火, 火生土, 土生金, 金生水, 水生木.
Element generated(Element e) {
    switch (e) {
        case Element::Wood:
            return Element::Fire;
        case Element::Fire:
            return Element::Earth;
        case Element::Earth:
            return Element::Metal;
        case Element::Metal:
            return Element::Water;
        case Element::Water:
            return Element::Wood;
    }
    return e;
}

// The cycle of control: 木克土, 土克水, 水克火, 火克金, 金克木.
Element controlled(Element e) {
    switch (e) {
        case Element::Wood:
            return Element::Earth;
        case Element::Earth:
            return Element::Water;
        case Element::Water:
            return Element::Fire;
        case Element::Fire:
            return Element::Metal;
        case Element::Metal:
            return Element::Wood;
    }
    return e;
}

// How the 人格 element stands to the day master, e.g. "人格火生日主戊土（生扶日主）".
QString dayMasterRelation(Element person, int dayStem) {
    const Element master = StemElement(dayStem);
    const QString p = QStringLiteral("人格") + ElementName(person);
    const QString d = QStringLiteral("日主") + StemName(dayStem) + ElementName(master);
    if (person == master) {
        return p + QStringLiteral("与") + d + QStringLiteral("同属一行（比助日主）");
    }
    if (generated(person) == master) {
        return p + QStringLiteral("生") + d + QStringLiteral("（生扶日主）");
    }
    if (generated(master) == person) {
        return d + QStringLiteral("生") + p + QStringLiteral("（泄日主之气）");
    }
    if (controlled(person) == master) {
        return p + QStringLiteral("克") + d + QStringLiteral("（克制日主）");
    }
    return d + QStringLiteral("克") + p + QStringLiteral("（耗日主之力）");
}

}  // namespace

QString WithLineFeeds(QString text) {
    return text.replace(kCrLf, QStringLiteral("\n"));
}

QString MeaningLine(const QString& text, const QString& verdict) {
    return text + QLatin1Char('[') + verdict + QLatin1Char(']');
}

const std::array<QString, 5>& ReportGridLabels() {
    static const std::array<QString, 5> labels = {
        QStringLiteral("天格数"), QStringLiteral("人格数"), QStringLiteral("地格数"),
        QStringLiteral("总格数"), QStringLiteral("外格数")};
    return labels;
}

std::array<std::int32_t, 5> ReportGridNumbers(const Grids& g) {
    return {g.tiange, g.renge, g.dige, g.zongge, g.waige};
}

InterpretationRows RowsOf(const ReferenceTables& tables, const Grids& grids) {
    InterpretationRows rows;
    const auto numbers = ReportGridNumbers(grids);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        rows.grids[i] = tables.number(numbers[i], NumberTable::Personal);
    }
    rows.threeTalentKey = ThreeTalentKey(grids.tiange, grids.renge, grids.dige);
    rows.threeTalent = tables.threeTalent(rows.threeTalentKey);
    rows.pairingKey = PairingKeyOf(grids.renge, grids.waige);
    rows.pairing = tables.pairing(rows.pairingKey.rens, rows.pairingKey.wais);
    return rows;
}

Interpretation Interpret(const ReferenceTables& tables, const Grids& grids, int givenLength) {
    Interpretation r;
    r.grids = grids;
    r.givenLength = givenLength;
    const InterpretationRows rows = RowsOf(tables, grids);
    const auto numbers = ReportGridNumbers(grids);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        r.gridMeanings[i] = meaningOf(rows.grids[i], QStringLiteral("数%1").arg(numbers[i]));
    }

    r.threeTalentKey = rows.threeTalentKey;
    r.threeTalent =
        meaningOf(rows.threeTalent, QStringLiteral("三才配置“%1”").arg(r.threeTalentKey));

    r.pairingKey = rows.pairingKey;
    const PairingRow* pairing = rows.pairing;
    if (pairing) {
        r.pairingName = pairing->name;
    }
    r.pairing = meaningOf(
        pairing ? &pairing->meaning : nullptr,
        QStringLiteral("人格%1与外格%2的搭配").arg(r.pairingKey.rens).arg(r.pairingKey.wais));

    if (const QString* personality = tables.personality(r.pairingKey.rens)) {
        r.personalityFound = true;
        r.personality = *personality;
    } else {
        r.personality = missingLine(QStringLiteral("人格数%1的性格").arg(grids.renge));
    }
    return r;
}

QString FormatReport(const Interpretation& r) {
    QString t = kCrLf;
    const auto numbers = ReportGridNumbers(r.grids);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        t += ReportGridLabels()[i] + QLatin1Char('(') + QString::number(numbers[i]) +
             QStringLiteral(")解说：") + kCrLf;
        t += r.gridMeanings[i].line + kCrLf;
        if (i == 0) {
            t += kFixedHeavenNote + kCrLf;
        } else if (i == 4 && r.givenLength == 1) {
            t += kFixedOuterNote + kCrLf;
        }
        t += kCrLf;
    }
    t += QStringLiteral("三才数理(") + r.threeTalentKey + QStringLiteral(")解说：") + kCrLf;
    t += r.threeTalent.line + kCrLf + kCrLf;
    t += QStringLiteral("人格、外格搭配(") + r.pairingName + QStringLiteral(")解说：") + kCrLf;
    t += r.pairing.line + kCrLf + kCrLf;
    t += QStringLiteral("人格数[") + QString::number(r.grids.renge) + QStringLiteral("]性格为：") +
         r.personality + kCrLf + kCrLf;
    return t;
}

QString ComposeAnalysisReport(const ReferenceTables& tables, const Grids& grids) {
    return FormatReport(Interpret(tables, grids));
}

QString FormatBirthSection(const BaZi& chart, const Grids& grids) {
    QStringList pillars;
    for (const Pillar& p : chart.pillars) {
        pillars << PillarName(p);
    }
    QString t = QStringLiteral("八字五行(") + pillars.join(QLatin1Char(' ')) +
                QStringLiteral(")：") + kCrLf;
    t += QString(chart.lines()).replace(QLatin1Char('\n'), kCrLf) + kCrLf;

    struct NameGrid {
        QString label;
        std::int32_t number;
        std::optional<Element> element;
    };
    const NameGrid nameGrids[] = {
        {QStringLiteral("人格"), grids.renge, elementOfGrid(grids.renge)},
        {QStringLiteral("地格"), grids.dige, elementOfGrid(grids.dige)},
        {QStringLiteral("总格"), grids.zongge, elementOfGrid(grids.zongge)},
    };
    t += QStringLiteral("姓名五行与八字：") + kCrLf;
    QStringList gridTexts;
    for (const NameGrid& g : nameGrids) {
        gridTexts << g.label + QString::number(g.number) +
                         (g.element ? QStringLiteral("属") + ElementName(*g.element) : QString());
    }
    t += gridTexts.join(QLatin1Char(' ')) + kCrLf;

    const std::vector<Element> wanted = WantedElements(chart);
    if (wanted.empty()) {
        t += QStringLiteral("所需五行：无（八字五行同样强弱，不必偏补）") + kCrLf;
    } else {
        QString names;
        for (const Element e : wanted) {
            names += ElementName(e);
        }
        t += QStringLiteral("所需五行：") + names +
             (chart.missing.empty() ? QStringLiteral("（八字不缺，取最弱的一行）")
                                    : QStringLiteral("（八字所缺）")) +
             kCrLf;
        for (const Element e : wanted) {
            QStringList supplying;
            for (const NameGrid& g : nameGrids) {
                if (g.element == e) {
                    supplying << g.label;
                }
            }
            const QString how =
                supplying.isEmpty()
                    ? QStringLiteral("人格、地格、总格都不属%1，姓名没有补上").arg(ElementName(e))
                    : QStringLiteral("由%1补上").arg(supplying.join(QStringLiteral("、")));
            t += ElementName(e) + QStringLiteral("：") + how + kCrLf;
        }
    }
    if (nameGrids[0].element) {
        t += dayMasterRelation(*nameGrids[0].element, chart.dayMaster()) + kCrLf;
    }
    t += kCrLf + kTraditionNote + kCrLf + kCrLf;
    return t;
}

QString ScanClassicNames(const ReferenceTables& tables, std::int16_t first, std::int16_t second,
                         const ScanProgress& progress) {
    // The row with the smallest id decides a character's stroke count here.
    auto strokesOf = [&](QChar c) { return tables.strokes(QString(c), StrokeOrder::SmallestId); };
    const QStringList& names = tables.classicNames();
    const int total = static_cast<int>(names.size());
    QString out;
    int done = 0;
    for (const QString& stored : names) {
        ++done;
        if (progress) {
            progress(done, total);
        }
        qsizetype start = 0;
        while (start < stored.size() && stored.at(start).isSpace()) {
            ++start;
        }
        if (stored.size() - start < 2) {
            continue;  // not a two-character name
        }
        const auto bh1 = strokesOf(stored.at(start));
        if (!bh1 || *bh1 != first) {
            continue;
        }
        const auto bh2 = strokesOf(stored.at(start + 1));
        if (bh2 && *bh2 == second) {
            out += kCrLf + stored + kCrLf;
        }
    }
    return out;
}

QString ComposeNamingReport(const ReferenceTables& tables, const GridState& state,
                            bool classicNames, const ScanProgress& progress) {
    QString report = FormatReport(Interpret(tables, state.grids(), state.mingLen));
    if (classicNames) {
        report += ScanClassicNames(tables, state.mingBh1, state.mingBh2, progress);
    }
    return report;
}

}  // namespace veyra
