#include "numerology/report.h"

#include <QHash>
#include <optional>

#include "data/database.h"

namespace veyra {

namespace {

QString missingLine(const QString& what) {
    return QStringLiteral("（数理表中没有%1的解说）").arg(what);
}

// The meaning in the statement's first row; `name` also takes the row's pairing name.
Meaning meaningOf(Statement& st, const QString& what, QString* name = nullptr) {
    Meaning m;
    if (st.next()) {
        if (name) {
            *name = st.text("rwgeshu");
        }
        m.found = true;
        m.text = st.text("text");
        m.verdict = st.text("jixiong");
        m.line = MeaningLine(m.text, m.verdict);
    } else {
        m.line = missingLine(what);
    }
    st.reset();
    return m;
}

}  // namespace

QString WithLineFeeds(QString text) { return text.replace(kCrLf, QStringLiteral("\n")); }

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

Interpretation Interpret(Database& textlib, const Grids& grids) {
    Interpretation r;
    r.grids = grids;
    Statement number = textlib.prepare("SELECT text, jixiong FROM \"81gr\" WHERE id = ?");
    const auto numbers = ReportGridNumbers(grids);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        number.bind(1, numbers[i]);
        r.gridMeanings[i] = meaningOf(number, QStringLiteral("数%1").arg(numbers[i]));
    }

    r.threeTalentKey = ThreeTalentKey(grids.tiange, grids.renge, grids.dige);
    Statement talent =
        textlib.prepare("SELECT text, jixiong FROM \"3cai\" WHERE fivegwx = ? ORDER BY id");
    talent.bind(1, r.threeTalentKey);
    r.threeTalent = meaningOf(talent, QStringLiteral("三才配置“%1”").arg(r.threeTalentKey));

    r.pairingKey = PairingKeyOf(grids.renge, grids.waige);
    Statement pairing = textlib.prepare(
        "SELECT rwgeshu, text, jixiong FROM renandwai WHERE rens = ? AND wais = ? ORDER BY id");
    pairing.bind(1, r.pairingKey.rens).bind(2, r.pairingKey.wais);
    r.pairing = meaningOf(pairing,
                          QStringLiteral("人格%1与外格%2的搭配")
                              .arg(r.pairingKey.rens)
                              .arg(r.pairingKey.wais),
                          &r.pairingName);

    Statement personality = textlib.prepare("SELECT content FROM renyxg WHERE id = ?");
    personality.bind(1, r.pairingKey.rens);
    if (personality.next()) {
        r.personalityFound = true;
        r.personality = personality.text("content");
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
        t += r.gridMeanings[i].line + kCrLf + kCrLf;
    }
    t += QStringLiteral("三才数理(") + r.threeTalentKey + QStringLiteral(")解说：") + kCrLf;
    t += r.threeTalent.line + kCrLf + kCrLf;
    t += QStringLiteral("人格、外格搭配(") + r.pairingName + QStringLiteral(")解说：") + kCrLf;
    t += r.pairing.line + kCrLf + kCrLf;
    t += QStringLiteral("人格数[") + QString::number(r.grids.renge) + QStringLiteral("]性格为：") +
         r.personality + kCrLf + kCrLf;
    return t;
}

QString ComposeAnalysisReport(Database& textlib, const Grids& grids) {
    return FormatReport(Interpret(textlib, grids));
}

QString ScanClassicNames(Database& textlib, std::int16_t first, std::int16_t second,
                         const ScanProgress& progress) {
    Statement count = textlib.prepare("SELECT count(*) AS n FROM diang");
    count.next();
    const int total = static_cast<int>(count.integer("n"));
    // The row with the smallest id decides a character's stroke count here.
    Statement strokes =
        textlib.prepare("SELECT bh FROM word WHERE Zi = ? ORDER BY CAST(id AS INTEGER) LIMIT 1");
    QHash<QChar, std::optional<std::int16_t>> known;
    auto strokesOf = [&](QChar c) {
        const auto hit = known.constFind(c);
        if (hit != known.constEnd()) {
            return *hit;
        }
        std::optional<std::int16_t> bh;
        strokes.bind(1, QString(c));
        if (strokes.next()) {
            bh = static_cast<std::int16_t>(strokes.integer("bh"));
        }
        strokes.reset();
        known.insert(c, bh);
        return bh;
    };

    QString out;
    Statement names = textlib.prepare("SELECT text FROM diang ORDER BY id");
    int done = 0;
    while (names.next()) {
        const QString stored = names.text("text");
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

QString ComposeNamingReport(Database& textlib, const GridState& state, bool classicNames,
                            const ScanProgress& progress) {
    QString report = ComposeAnalysisReport(textlib, state.grids());
    if (classicNames) {
        report += ScanClassicNames(textlib, state.mingBh1, state.mingBh2, progress);
    }
    return report;
}

}  // namespace veyra
