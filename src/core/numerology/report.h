#pragma once

#include <QString>
#include <array>
#include <functional>

#include "core/numerology/grids.h"

namespace veyra {

class ReferenceTables;
struct BaZi;
struct PairingRow;
struct VerdictText;

inline const QString kCrLf = QStringLiteral("\r\n");

// A program text with each CRLF turned into one line feed, for text boxes and terminals.
QString WithLineFeeds(QString text);

// One looked-up meaning of the interpretation tables.
struct Meaning {
    bool found = false;
    QString text;
    QString verdict;  // 吉, 半吉 or 凶 as stored
    // "text[verdict]", or a line saying the table has no text for the key.
    QString line;
};

// The meanings of a name's grids, read from the reference tables.
struct Interpretation {
    Grids grids;
    // Characters of the given name when known (1 or 2), else 0: a one-character name's
    // 外格 is fixed by the surname and the length, and the report says so.
    int givenLength = 0;
    // 天格, 人格, 地格, 总格, 外格: the order of the report.
    std::array<Meaning, 5> gridMeanings;
    QString threeTalentKey;
    Meaning threeTalent;
    PairingKey pairingKey;
    QString pairingName;  // rwgeshu
    Meaning pairing;
    bool personalityFound = false;
    QString personality;
};

// A meaning as the report and the look-ups show it: the text, then the verdict in brackets.
QString MeaningLine(const QString& text, const QString& verdict);

// The labels of the five grids in report order.
const std::array<QString, 5>& ReportGridLabels();
// The grid numbers in report order.
std::array<std::int32_t, 5> ReportGridNumbers(const Grids& g);

// The rows of the interpretation tables that a name's numbers select, null where a table has
// no row: what Interpret reads, for a caller that only weighs the verdicts.
struct InterpretationRows {
    std::array<const VerdictText*, 5> grids{};  // 天格, 人格, 地格, 总格, 外格
    QString threeTalentKey;
    const VerdictText* threeTalent = nullptr;
    PairingKey pairingKey;
    const PairingRow* pairing = nullptr;
};
InterpretationRows RowsOf(const ReferenceTables& tables, const Grids& grids);

// Reads every meaning of a name from the reference tables.
Interpretation Interpret(const ReferenceTables& tables, const Grids& grids, int givenLength = 0);

// The notes after the verdicts of the grids that the given name cannot change.
inline const QString kFixedHeavenNote = QStringLiteral("（天格由姓氏决定，仅作参考）");
inline const QString kFixedOuterNote =
    QStringLiteral("（单字名的外格由姓氏和名字的字数决定，仅作参考）");
// The report text of an interpretation: five grid sections, three talents, pairing and
// personality, each followed by an empty line, after a leading empty line. 天格 (and the
// 外格 of a one-character name) carry a note that the surname fixes them.
QString FormatReport(const Interpretation& interpretation);

// The report of the name analysis.
QString ComposeAnalysisReport(const ReferenceTables& tables, const Grids& grids);

// The section that a birth chart adds after the report, each block followed by an empty line:
// - "八字五行(甲辰 丙寅 戊戌 庚申)：" and the chart line by line (BaZi::lines());
// - "姓名五行与八字：", the elements of the name's 人格, 地格 and 总格 (天格 comes with the
//   surname and 外格 is secondary, so neither is counted), the elements the chart wants
//   (WantedElements: the missing ones, else the weakest), for each of them the grids among
//   人格, 地格 and 总格 that have it (or that none has), and how the 人格 element stands to the
//   day master (生, 克 or the same element);
// - kTraditionNote.
// Line ends are CRLF. `chart` must have been computed (chart.ok()).
QString FormatBirthSection(const BaZi& chart, const Grids& grids);

// Progress of the classic-name scan: rows done and rows in all.
using ScanProgress = std::function<void(int done, int total)>;

// The report of the naming window for a chosen stroke combination: the analysis report,
// and with `classicNames` every classic name whose two characters have the stroke counts
// mingBh1 and mingBh2, each on its own line after an empty line.
QString ComposeNamingReport(const ReferenceTables& tables, const GridState& state,
                            bool classicNames, const ScanProgress& progress = {});

// The classic-name lines that fit two stroke counts (the scan alone).
QString ScanClassicNames(const ReferenceTables& tables, std::int16_t first, std::int16_t second,
                         const ScanProgress& progress = {});

}  // namespace veyra
