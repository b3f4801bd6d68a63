#include "core/naming/candidates.h"

#include <QStringList>

#include "core/data/referencetables.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

const QString kElementOrder = QStringLiteral("金木水火土");

// Where a character stands in a candidate list: 宜, 可, unmarked, 忌. Without any name
// marks in the table every character counts as 可.
enum SuitRank { Liked, Usable, Unmarked, Unsuitable, RankCount };
constexpr int kFirstLeftOut = Unmarked;  // CandidateChoice::Suitable lists the ranks before

SuitRank suitRank(const ReferenceTables& tables, const QString& zi) {
    const auto mark = tables.nameMark(zi);
    if (!mark) {
        return tables.hasNameMarks() ? Unmarked : Usable;
    }
    return mark->suit == QStringLiteral("宜")   ? Liked
           : mark->suit == QStringLiteral("忌") ? Unsuitable
                                                : Usable;
}

// One element block of a candidate list, ordered and chosen by the name marks.
QString nameBlock(const ReferenceTables& tables, std::int16_t strokes, const QString& element,
                  const QString& pinyin, CandidateChoice choice) {
    QStringList ranked[RankCount];
    for (const QString& zi : tables.charactersWith(strokes, element, pinyin)) {
        ranked[suitRank(tables, zi)].append(zi);
    }
    QString t = QStringLiteral("五行为") + element + QStringLiteral("的有：") + kCrLf;
    const int shownRanks = choice == CandidateChoice::All ? RankCount : kFirstLeftOut;
    for (int rank = 0; rank < shownRanks; ++rank) {
        for (const QString& zi : ranked[rank]) {
            t += zi + QStringLiteral("  ");
        }
    }
    t += kCrLf;
    const qsizetype leftOut =
        shownRanks < RankCount ? ranked[Unmarked].size() + ranked[Unsuitable].size() : 0;
    if (leftOut > 0) {
        t += QStringLiteral("（另有%1个字没有列出：不宜用在名字里，或是名字里少见的生僻字）")
                 .arg(leftOut) +
             kCrLf;
    }
    return t + kCrLf;
}

// The five blocks of one stroke count.
QString allBlocks(const ReferenceTables& tables, std::int16_t strokes, const QString& pinyin,
                  CandidateChoice choice) {
    QString t;
    for (const QChar element : kElementOrder) {
        t += nameBlock(tables, strokes, QString(element), pinyin, choice);
    }
    return t;
}

// The line of a fixed character: its strokes and element, or the 注意 text when its strokes
// are not those of the combination. `which` is 第一 or 第二; the labels of the first
// character have two blanks before them, those of the second one.
QString fixedLine(const ReferenceTables& tables, const QString& fixed, std::int16_t wanted,
                  bool first) {
    const QString which = first ? QStringLiteral("第一") : QStringLiteral("第二");
    const auto row = tables.character(fixed);
    if (!row) {
        return QStringLiteral("注意：字库中尚无“%1”字，无法定位名的%2字。").arg(fixed, which) +
               kCrLf;
    }
    if (row->strokes != wanted) {
        return QStringLiteral("注意：该组合无效。所定位的名的") + which +
               QStringLiteral("字的笔画数为") + QString::number(row->strokes) +
               QStringLiteral("请") + QStringLiteral("选择该笔画的组合，如左侧表格中“名") + which +
               QStringLiteral("字笔画”无此笔画，就是没有相应最佳组合") + kCrLf;
    }
    const QString gap = first ? QStringLiteral("  ") : QStringLiteral(" ");
    return QStringLiteral("★名的") + which + QStringLiteral("字：") + row->zi + gap +
           QStringLiteral("笔画：") + QString::number(row->strokes) + gap +
           QStringLiteral("五行：") + row->element + kCrLf;
}

}  // namespace

QString CandidateBlock(const ReferenceTables& tables, std::int16_t strokes, const QString& element,
                       const QString& pinyin) {
    QString t = QStringLiteral("五行为") + element + QStringLiteral("的有：") + kCrLf;
    for (const QString& zi : tables.charactersWith(strokes, element, pinyin)) {
        t += zi + QStringLiteral("  ");
    }
    return t + kCrLf + kCrLf;
}

QString ComposeCandidates(const ReferenceTables& tables, const GridState& state,
                          const PosState& pos, CandidateChoice choice) {
    const QString firstPinyin = pos.pinyinFixed ? pos.firstPinyin : QString();
    const QString secondPinyin = pos.pinyinFixed ? pos.secondPinyin : QString();
    if (state.mingLen == 1) {
        return QStringLiteral("★名的字(笔画数为") + QString::number(state.mingBh1) +
               QStringLiteral(")：") + QString(20, QLatin1Char('*')) + kCrLf + kCrLf +
               allBlocks(tables, state.mingBh1, firstPinyin, choice);
    }
    QString t;
    if (pos.firstFixed) {
        t = fixedLine(tables, pos.firstCharacter, state.mingBh1, true);
        if (t.startsWith(QStringLiteral("注意"))) {
            t += kCrLf;
        }
    } else {
        t = QStringLiteral("★名的第一字(笔画数为") + QString::number(state.mingBh1) +
            QStringLiteral(")：") + kCrLf + kCrLf +
            allBlocks(tables, state.mingBh1, firstPinyin, choice);
    }
    if (pos.secondFixed) {
        t += fixedLine(tables, pos.secondCharacter, state.mingBh2, false);
    } else {
        t += QStringLiteral("★名的第二字(笔画数为") + QString::number(state.mingBh2) +
             QStringLiteral(")：") + kCrLf + kCrLf +
             allBlocks(tables, state.mingBh2, secondPinyin, choice);
    }
    return t;
}

}  // namespace veyra
