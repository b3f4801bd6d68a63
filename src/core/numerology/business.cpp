#include "core/numerology/business.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/lookups.h"
#include "core/numerology/report.h"

namespace veyra {

std::int32_t ReduceTo81(std::int32_t n) {
    if (n <= 81) {
        return n;
    }
    const std::int32_t r = n % 80;
    return r == 0 ? 80 : r;
}

BusinessAnalysis AnalyzeBusinessName(const ReferenceTables& tables, const QString& typed) {
    BusinessAnalysis result;
    const QString name = NormalizeTyped(typed);
    if (name.isEmpty()) {
        result.message = kIncompleteMessage;
        return result;
    }
    if (!IsHanText(name)) {
        result.message = NotHanMessage(name);
        return result;
    }
    for (const QString& c : SplitCharacters(name)) {
        const auto bh = tables.strokes(c, StrokeOrder::SmallestStrokes);
        if (!bh) {
            result.missing = c;
            return result;
        }
        result.total += *bh;
    }
    result.number = ReduceTo81(result.total);
    const auto meaning = LookUpNumberMeaning(tables, result.number, NumberTable::Business);
    if (!meaning) {
        result.message = kIncompleteMessage;
        return result;
    }
    result.text = name + QStringLiteral("：") + kCrLf + kCrLf + QStringLiteral("数[") +
                  QString::number(result.number) + QStringLiteral("]意义为：") + kCrLf + kCrLf +
                  *meaning + kCrLf;
    return result;
}

}  // namespace veyra
