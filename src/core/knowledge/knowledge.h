#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace veyra {

class Database;

// The two tables of knowledge texts: zhishi holds its texts plain, qmjqsave scrambled.
enum class KnowledgeTable { Zhishi, Qmjqsave };

// The table's name in the database ("zhishi", "qmjqsave").
const char* KnowledgeTableName(KnowledgeTable table);
// The table of a name as written above, or nothing.
std::optional<KnowledgeTable> KnowledgeTableNamed(const QString& name);

// A menu of the knowledge viewer's menu bar.
struct KnowledgeMenu {
    const char* objectName;
    QString caption;
};
// One item of those menus and the row it shows.
struct KnowledgeItem {
    int menu;  // index into KnowledgeMenus()
    const char* objectName;
    QString caption;
    KnowledgeTable table;
    std::int64_t id;
};

// "姓名知识", "起名技巧", "其它", in menu-bar order.
const std::array<KnowledgeMenu, 3>& KnowledgeMenus();
// The 23 items in menu order: each menu's items follow one another.
const std::array<KnowledgeItem, 23>& KnowledgeItems();

// One knowledge text as it is shown (qmjqsave unscrambled, CRLF line ends), or, when the
// table has no such row, a short message instead.
struct KnowledgeText {
    QString text;
    QString message;  // non-empty when the row is missing
    bool ok() const { return message.isEmpty(); }
    // What the viewer shows: the text, or the message in its place.
    const QString& shown() const { return ok() ? text : message; }
};
KnowledgeText ReadKnowledgeText(Database& db, KnowledgeTable table, std::int64_t id);

// The message for a missing row.
QString MissingKnowledgeMessage(KnowledgeTable table, std::int64_t id);

}  // namespace veyra
