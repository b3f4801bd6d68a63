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

// The number boxes accept digits (full-width ones too) and decimal points, at most eight
// characters.
inline constexpr int kNumberBoxMaxLength = 8;
inline const QString kDigitsOnlyMessage = QStringLiteral("请您输入数字");
inline const QString kTooLongMessage = QStringLiteral("数字最多八位");
inline const QString kWholeNumberMessage = QStringLiteral("请输入整数，不要带小数点");
inline const QString kOutOfRangeMessage = QStringLiteral("请输入大于零的数");
// The text a number box keeps after a change: full-width digits become ASCII digits, other
// characters than digits and decimal points are removed; `refused` tells that one was typed,
// `tooLong` that the result has more than eight characters.
struct NumberFilter {
    QString kept;
    bool refused = false;
    bool tooLong = false;
};
NumberFilter FilterNumberInput(const QString& text);

// A typed number as a whole number from 1 up, or the message that refuses it: empty
// (kIncompleteMessage), with a decimal point (kWholeNumberMessage), other than digits
// (kDigitsOnlyMessage), 0 or less (kOutOfRangeMessage), more than eight digits
// (kTooLongMessage). Full-width digits count as digits.
struct TypedNumber {
    std::optional<std::int32_t> value;
    QString message;
};
TypedNumber ReadTypedNumber(const QString& text);

// Result of a look-up: the text for the output document, or the message to show.
struct LookupResult {
    QString text;
    QString message;
    bool ok() const { return message.isEmpty(); }
};

// One of the 81 numbers; numbers above 81 are reduced by 80 first.
LookupResult LookUp81(const ReferenceTables& tables, const QString& typed, NumberTable table);
// The three-talent configuration of 天格, 人格 and 地格 numbers.
LookupResult LookUpThreeTalent(const ReferenceTables& tables, const QString& tian,
                               const QString& ren, const QString& di);
// The pairing of a 人格 and a 外格 number.
LookupResult LookUpPairing(const ReferenceTables& tables, const QString& ren, const QString& wai);

}  // namespace veyra
