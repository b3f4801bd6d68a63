#pragma once

#include <QString>
#include <optional>

namespace veyra {

class ReferenceTables;

inline const QString kIncompleteMessage = QStringLiteral("数据没填全？！");

// Numbers above 81 are read as n mod 80, with 0 becoming 80 (82 → 2, 160 → 80).
std::int32_t ReduceTo81(std::int32_t n);

// The business-name analysis: the strokes of all characters add up to one number, read in
// the business table. Either the result text, or the first character missing from the
// character table, or a message (empty name, a number without a row).
struct BusinessAnalysis {
    QString text;
    std::optional<QString> missing;
    QString message;
    std::int32_t total = 0;
    std::int32_t number = 0;
};
// Blanks around the name are dropped; a name with a character that is not Chinese gets
// "请输入中文".
BusinessAnalysis AnalyzeBusinessName(const ReferenceTables& tables, const QString& typed);

}  // namespace veyra
