#include "core/data/appcontext.h"

#include <QFileInfo>

#include "core/data/charactertable.h"
#include "core/data/programfolder.h"
#include "core/data/referencetables.h"

namespace veyra {

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

void AppContext::notify(const QString& text) {
    if (said_.contains(text)) {
        return;
    }
    said_.insert(text);
    if (notice_) {
        notice_(text);
    } else {
        qWarning("veyra: %s", qPrintable(text));
    }
}

// The user's own edits of the character table, laid over the reference table in memory
// (which may have been rebuilt or upgraded since they were made). The user database is read
// through the held connection when there is one, else read-only (nothing is migrated or
// written for a look-up). A user database that cannot be read leaves the table as shipped,
// and the analyses go on.
void AppContext::layUserEdits(Database& reference) {
    const QString path = NamesavePath();
    if (!QFileInfo::exists(path)) {
        return;
    }
    StoredCharacterEdits stored;
    try {
        if (user_ && user_->path() == path) {
            stored = ReadCharacterEdits(*user_);
        } else {
            Database readOnly = OpenNamesaveForReading();
            stored = ReadCharacterEdits(readOnly);
        }
        OverlayCharacterEdits(reference, stored.edits);
    } catch (const DbError& e) {
        notify(QStringLiteral("您对字库的修改没能读出（%1），这次按程序自带的字库计算。")
                   .arg(e.description()));
        return;
    }
    if (!stored.skipped.isEmpty()) {
        constexpr qsizetype kListed = 10;
        QString text = QStringLiteral("记录文件“%1”中有 %2 条字库修改不合规，没有用上：\n")
                           .arg(path)
                           .arg(stored.skipped.size());
        text += stored.skipped.mid(0, kListed).join(QLatin1Char('\n'));
        if (stored.skipped.size() > kListed) {
            text += QStringLiteral("\n……");
        }
        notify(text);
    }
}

Database& AppContext::reference() {
    if (!reference_ || reference_->path() != TextlibPath()) {
        tables_.reset();
        reference_.reset();
        auto reference = std::make_unique<Database>(OpenTextlib());
        // The connection's own tables live in memory: the naming window's working rows, and
        // the user's character edits with the view that lays them over the table. Neither is ever
        // written into the reference file (which an installed program cannot write), and
        // rows of a run that ended in a crash never come back. (Set before any temporary
        // table exists: changing it drops them.)
        reference->exec(
            "PRAGMA temp_store = MEMORY;"
            "CREATE TEMP TABLE tempsz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER, "
            "mingtwo INTEGER);"
            "CREATE TEMP TABLE tempdz (ID INTEGER PRIMARY KEY AUTOINCREMENT, mingone INTEGER);");
        layUserEdits(*reference);
        reference_ = std::move(reference);
    }
    return *reference_;
}

const ReferenceTables& AppContext::tables() {
    Database& db = reference();
    if (!tables_) {
        tables_ = std::make_unique<ReferenceTables>(db);
    }
    return *tables_;
}

Database& AppContext::user() {
    if (!user_ || user_->path() != NamesavePath()) {
        user_.reset();
        user_ = std::make_unique<Database>(OpenNamesave());
    }
    return *user_;
}

void AppContext::close() {
    tables_.reset();
    reference_.reset();
    user_.reset();
}

void AppContext::setNoticeHandler(std::function<void(const QString&)> handler) {
    notice_ = std::move(handler);
}

}  // namespace veyra
