#include "core/numerology/report.h"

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

Interpretation Interpret(const ReferenceTables& tables, const Grids& grids, int givenLength) {
    Interpretation r;
    r.grids = grids;
    r.givenLength = givenLength;
    const auto numbers = ReportGridNumbers(grids);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        r.gridMeanings[i] = meaningOf(tables.number(numbers[i], NumberTable::Personal),
                                      QStringLiteral("数%1").arg(numbers[i]));
    }

    r.threeTalentKey = ThreeTalentKey(grids.tiange, grids.renge, grids.dige);
    r.threeTalent = meaningOf(tables.threeTalent(r.threeTalentKey),
                              QStringLiteral("三才配置“%1”").arg(r.threeTalentKey));

    r.pairingKey = PairingKeyOf(grids.renge, grids.waige);
    const PairingRow* pairing = tables.pairing(r.pairingKey.rens, r.pairingKey.wais);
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
