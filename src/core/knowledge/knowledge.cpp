#include "core/knowledge/knowledge.h"

#include <string>

#include "core/data/database.h"
#include "core/data/scramble.h"

namespace veyra {

const char* KnowledgeTableName(KnowledgeTable table) {
    return table == KnowledgeTable::Zhishi ? "zhishi" : "qmjqsave";
}

std::optional<KnowledgeTable> KnowledgeTableNamed(const QString& name) {
    for (const KnowledgeTable t : {KnowledgeTable::Zhishi, KnowledgeTable::Qmjqsave}) {
        if (name == QLatin1String(KnowledgeTableName(t))) {
            return t;
        }
    }
    return std::nullopt;
}

const std::array<KnowledgeMenu, 3>& KnowledgeMenus() {
    static const std::array<KnowledgeMenu, 3> kMenus = {{
        {"MNUzs", QStringLiteral("姓名知识")},
        {"MNUQMjq", QStringLiteral("起名技巧")},
        {"MnuQt", QStringLiteral("其它")},
    }};
    return kMenus;
}

const std::array<KnowledgeItem, 23>& KnowledgeItems() {
    constexpr auto Z = KnowledgeTable::Zhishi;
    constexpr auto Q = KnowledgeTable::Qmjqsave;
    static const std::array<KnowledgeItem, 23> kItems = {{
        {0, "MnuJJ", QStringLiteral("起名的讲究"), Z, 1},
        {0, "MNUsz", QStringLiteral("五行与数字"), Z, 2},
        {0, "MNUJS", QStringLiteral("五格之解说"), Z, 3},
        {0, "MNUshuL", QStringLiteral("数理暗示数"), Z, 4},
        {0, "MnuBihua", QStringLiteral("字笔画计法"), Z, 5},
        {1, "mnu1", QStringLiteral("根据姓氏优劣选择"), Q, 1},
        {1, "mnu2", QStringLiteral("表达对先贤的仰慕"), Q, 2},
        {1, "mnu6", QStringLiteral("借用成语构思法"), Q, 6},
        {1, "mnu7", QStringLiteral("谐音兴义构思法"), Q, 7},
        {1, "mnu3", QStringLiteral("立德构思法"), Q, 3},
        {1, "mnu4", QStringLiteral("性格构思法"), Q, 4},
        {1, "mnu5", QStringLiteral("化典构思法"), Q, 5},
        {1, "mnu8", QStringLiteral("数词构思法"), Q, 8},
        {1, "mnu9", QStringLiteral("虚实构思法"), Q, 9},
        {1, "mnu10", QStringLiteral("矛盾构思法"), Q, 10},
        {1, "mnu11", QStringLiteral("朴真构思法"), Q, 11},
        {1, "mnu12", QStringLiteral("代词构名法"), Q, 12},
        {1, "mnu13", QStringLiteral("拆姓起名法"), Q, 13},
        {1, "mnu14", QStringLiteral("感思起名法"), Q, 14},
        {1, "mnu15", QStringLiteral("疑问起名法"), Q, 15},
        {1, "mnu16", QStringLiteral("否定构思法"), Q, 16},
        {1, "mnu17", QStringLiteral("乐感构思法"), Q, 17},
        {2, "mnuDAoDE", QStringLiteral("道德经"), Z, 6},
    }};
    return kItems;
}

QString MissingKnowledgeMessage(KnowledgeTable table, std::int64_t id) {
    return QStringLiteral("资料库中没有这篇文章（%1 第 %2 篇），请更新 textlib.mdb。")
        .arg(QLatin1String(KnowledgeTableName(table)))
        .arg(id);
}

KnowledgeText ReadKnowledgeText(Database& db, KnowledgeTable table, std::int64_t id) {
    // The table name comes from the fixed list above, never from input.
    Statement st = db.prepare(std::string("SELECT content FROM ") + KnowledgeTableName(table) +
                              " WHERE id = ?1");
    st.bind(1, id);
    KnowledgeText result;
    if (!st.next()) {
        result.message = MissingKnowledgeMessage(table, id);
        return result;
    }
    const QString stored = st.text("content");
    result.text = table == KnowledgeTable::Qmjqsave ? ScrambleText(stored) : stored;
    return result;
}

}  // namespace veyra
