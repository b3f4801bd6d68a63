#include "core/naming/candidates.h"

#include "core/data/referencetables.h"
#include "core/numerology/grids.h"
#include "core/numerology/report.h"

namespace veyra {

namespace {

const QString kElementOrder = QStringLiteral("金木水火土");

// The five blocks of one stroke count.
QString allBlocks(const ReferenceTables& tables, std::int16_t strokes, const QString& pinyin) {
    QString t;
    for (const QChar element : kElementOrder) {
        t += CandidateBlock(tables, strokes, QString(element), pinyin);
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
               QStringLiteral("请") + QStringLiteral("选择该笔画的组合，如右侧表格中“名") + which +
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
                          const PosState& pos) {
    const QString firstPinyin = pos.pinyinFixed ? pos.firstPinyin : QString();
    const QString secondPinyin = pos.pinyinFixed ? pos.secondPinyin : QString();
    if (state.mingLen == 1) {
        return QStringLiteral("★名的字(笔画数为") + QString::number(state.mingBh1) +
               QStringLiteral(")：") + QString(20, QLatin1Char('*')) + kCrLf + kCrLf +
               allBlocks(tables, state.mingBh1, firstPinyin);
    }
    QString t;
    if (pos.firstFixed) {
        t = fixedLine(tables, pos.firstCharacter, state.mingBh1, true);
        if (t.startsWith(QStringLiteral("注意"))) {
            t += kCrLf;
        }
    } else {
        t = QStringLiteral("★名的第一字(笔画数为") + QString::number(state.mingBh1) +
            QStringLiteral(")：") + kCrLf + kCrLf + allBlocks(tables, state.mingBh1, firstPinyin);
    }
    if (pos.secondFixed) {
        t += fixedLine(tables, pos.secondCharacter, state.mingBh2, false);
    } else {
        t += QStringLiteral("★名的第二字(笔画数为") + QString::number(state.mingBh2) +
             QStringLiteral(")：") + kCrLf + kCrLf + allBlocks(tables, state.mingBh2, secondPinyin);
    }
    return t;
}

}  // namespace veyra
