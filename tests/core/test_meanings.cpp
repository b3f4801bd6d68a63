// Character meanings: every common character has one, none is empty or repeated.

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "core/data/database.h"
#include "core/data/programfolder.h"
#include "core/data/scramble.h"
#include "support/testfolder.h"

using namespace veyra;

TEST(Meanings, EveryFirstLevelCharacterHasItsOwnMeaning) {
    test::TempProgramFolder folder;
    Database db = OpenTextlib();
    Statement st = db.prepare("SELECT id, Zi, yisi FROM word ORDER BY id");
    QHash<QString, QString> firstOwner;  // meaning -> first character that has it
    QStringList missing;
    QStringList repeated;
    QStringList badLength;
    int firstLevel = 0;
    while (st.next()) {
        const QString zi = st.text("zi");
        const bool common = st.integer("id") <= 3500;  // the first level of the standard list
        firstLevel += common ? 1 : 0;
        if (st.isNull("yisi")) {
            if (common) {
                missing << zi;
            }
            continue;
        }
        const QString meaning = ScrambleText(st.text("yisi"));
        if (meaning.size() < 15 || meaning.size() > 80) {
            badLength << zi;
        }
        const auto owner = firstOwner.constFind(meaning);
        if (owner != firstOwner.constEnd() && *owner != zi) {
            repeated << *owner + zi;
        }
        firstOwner.insert(meaning, zi);
    }
    EXPECT_EQ(firstLevel, 3500);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(badLength.isEmpty()) << badLength.join(QLatin1Char(' ')).toStdString();
}
