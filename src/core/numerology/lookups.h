#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace veyra {

class ReferenceTables;
enum class NumberTable;

// "text[verdict]" of number `n` in the personal (81gr) or business (81gs) table.
std::optional<QString> LookUpNumberMeaning(const ReferenceTables& tables, std::int32_t n,
                                           NumberTable table);

// The number boxes accept digits and decimal points, at most eight characters.
inline constexpr int kNumberBoxMaxLength = 8;
inline const QString kDigitsOnlyMessage = QStringLiteral("请您输入数字");
// The text a number box keeps after a change: characters other than digits and decimal
// points are removed; `refused` tells that one was typed.
struct NumberFilter {
    QString kept;
    bool refused = false;
};
NumberFilter FilterNumberInput(const QString& text);

// A typed number as a 32-bit whole number (a decimal fraction rounds to the nearest whole
// number, halves to even); nothing for a text that is not a number ("", ".", "1.2.3").
std::optional<std::int32_t> ParseTypedNumber(const QString& text);

// Result of a look-up: the text for the output document, or the message to show.
struct LookupResult {
    QString text;
    QString message;
    bool ok() const { return message.isEmpty(); }
};

// One of the 81 numbers; numbers above 81 are reduced by 80 first.
LookupResult LookUp81(const ReferenceTables& tables, const QString& typed, NumberTable table);
// The three-talent configuration of 天格, 人格 and 地格 numbers.
LookupResult LookUpThreeTalent(const ReferenceTables& tables, const QString& tian, const QString& ren,
                               const QString& di);
// The pairing of a 人格 and a 外格 number.
LookupResult LookUpPairing(const ReferenceTables& tables, const QString& ren, const QString& wai);

}  // namespace veyra
