/*
 * Recognises compound surnames by exact match against a fixed list, and turns a typed surname into
 * the surname half of a grid state, with stroke counts from the reference tables. It also builds
 * the advice text for a surname. Both the lookup and the advice text normalise the typed text
 * first, and the lookup stops at its first problem and reports it in the message.
 */
#include "core/naming/surnames.h"

#include "core/data/hanzi.h"
#include "core/data/referencetables.h"
#include "core/data/strokes.h"
#include "core/numerology/business.h"

namespace veyra {

// Built once on first call from one space-separated literal; later calls return the same list.
const QStringList& CompoundSurnames() {
    // The compound surnames of the traditional surname primer, by custom of listing.
    static const QStringList kNames = QStringLiteral(
                                          "欧阳 司马 诸葛 上官 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 "
                                          "司徒 夏侯 轩辕 令狐 钟离 澹台 公冶 "
                                          "太史 申屠 端木 濮阳 宗政 单于 万俟 闻人 赫连 公羊 淳于 "
                                          "太叔 仲孙 鲜于 闾丘 司空 亓官 司寇 "
                                          "子车 颛孙 巫马 公西 漆雕 乐正 壤驷 公良 拓跋 夹谷 宰父 "
                                          "谷梁 段干 百里 东郭 南门 呼延 羊舌 "
                                          "微生 梁丘 左丘 东门 西门 南宫 第五")
                                          .split(QLatin1Char(' '));
    return kNames;
}

// A whole-string match, so any extra character makes it false.
bool IsCompoundSurname(const QString& surname) {
    return CompoundSurnames().contains(surname);
}

SurnameLookup LookUpSurname(const ReferenceTables& tables, const QString& typed, int givenLength) {
    SurnameLookup r;
    const QString surname = NormalizeTyped(typed);
    const QStringList chars = SplitCharacters(surname);
    // The checks run in this order: empty, then not Han, then too long, then each character's
    // stroke count.
    if (chars.isEmpty()) {
        r.message = kIncompleteMessage;
        return r;
    }
    if (!IsHanText(surname)) {
        r.message = NotHanMessage(surname);
        return r;
    }
    if (chars.size() > 2) {
        r.message = kSurnameTooLongMessage;
        return r;
    }
    GridState& s = r.state;
    s.xingLen = static_cast<std::int16_t>(chars.size());
    // Any given length other than 1 is treated as 2.
    s.mingLen = static_cast<std::int16_t>(givenLength == 1 ? 1 : 2);
    std::int16_t* strokes[2] = {&s.xingBh1, &s.xingBh2};
    QString* zi[2] = {&s.xingZi1, &s.xingZi2};
    // The length check above keeps i below 2, the size of both slot arrays. The first character
    // without a stroke count ends the lookup and is reported in missing.
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const auto bh = tables.strokes(chars[i], StrokeOrder::SmallestId);
        if (!bh) {
            r.missing = chars[i];
            r.message = MissingCharacterMessage(chars[i], true);
            return r;
        }
        *strokes[i] = *bh;
        *zi[i] = chars[i];
    }
    return r;
}

QString SurnameAdviceText(const ReferenceTables& tables, const QString& typed) {
    const QString surname = NormalizeTyped(typed);
    if (surname.isEmpty()) {
        return QStringLiteral("请先在上面输入姓，再点“忠告”。");
    }
    if (const QString* advice = tables.surnameAdvice(surname)) {
        return *advice;
    }
    const QString kind = IsCompoundSurname(surname) ? QStringLiteral("复姓") : QStringLiteral("姓");
    return QStringLiteral(
               "“%1”这个%2暂时没有忠告：忠告只写了人口最多的一百个单姓。"
               "起名时可以直接点“确定”，看程序算出的笔画组合。")
        .arg(surname, kind);
}

}  // namespace veyra
