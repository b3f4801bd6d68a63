#include <gtest/gtest.h>

#include "core/data/codepage.h"
#include "core/data/scramble.h"

using namespace veyra;

TEST(CodePage, ChineseMeansTwoBytesInCodePage936) {
    struct Case {
        char16_t c;
        bool chinese;
    };
    const Case cases[] = {
        {u'张', true},   {u'诸', true}, {u'Ａ', true},  // full-width Latin is two bytes
        {u'１', true},   {u'a', false}, {u'Z', false},
        {u'7', false},   {u' ', false}, {u'€', false},  // one byte (0x80) in this code page
        {u'ก', false},                                  // Thai: not in the code page at all
        {0xD83D, false},                                // half of a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsChineseChar(QChar(c.c)), c.chinese) << int(c.c);
    }
    EXPECT_TRUE(IsChineseText(QStringLiteral("诸葛亮")));
    EXPECT_FALSE(IsChineseText(QStringLiteral("张a")));
}

TEST(CodePage, CodesAreLeadByteTimes256PlusTrailByte) {
    EXPECT_EQ(cp936::Encode(QChar(u'啊')), 0xB0A1);
    EXPECT_EQ(cp936::Encode(QChar(u'A')), 0x41);
    EXPECT_EQ(cp936::Decode(0xB0A1), QChar(u'啊'));
    EXPECT_FALSE(cp936::Decode(0xB07F).has_value());  // 0x7F is never a trail byte
}

TEST(Scramble, ReverseAndSmallCases) {
    EXPECT_EQ(ReverseText(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(ReverseText(QString()), QString());
    EXPECT_EQ(ScrambleText(QString()), QString());
    EXPECT_EQ(ScrambleText(QStringLiteral("a")), QString(QChar(u'a' ^ 58)));
    EXPECT_EQ(ScrambleText(QStringLiteral("07")), QStringLiteral("\r\n"));  // reversed, XORed
}

TEST(Scramble, CharactersOutsideTheBmpStayWhole) {
    const QString text = QStringLiteral("名𠀀字𪚥");  // two characters outside the BMP
    EXPECT_EQ(ReverseText(text), QStringLiteral("𪚥字𠀀名"));
    const QString scrambled = ScrambleText(text);
    EXPECT_FALSE(scrambled.toUtf8().contains('?'));
    EXPECT_EQ(QString::fromUtf8(scrambled.toUtf8()), scrambled);  // stores as valid UTF-8
    EXPECT_EQ(ScrambleText(scrambled), text);
}

TEST(Scramble, ChineseCharacterKeepsItsLeadByte) {
    const QString scrambled = ScrambleText(QStringLiteral("啊"));
    ASSERT_EQ(scrambled.size(), 1);
    EXPECT_EQ(cp936::Encode(scrambled.at(0)), 0xB0A1 ^ 58);
}

TEST(Scramble, EveryCharacterOfTheCodePageComesBack) {
    // Every character of the code page, one text, must survive scrambling twice, and the
    // scrambled text must have the same length.
    QString all;
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (cp936::Encode(c)) {
            all.append(c);
        }
    }
    ASSERT_GT(all.size(), 20000);
    const QString once = ScrambleText(all);
    EXPECT_EQ(once.size(), all.size());
    EXPECT_EQ(ScrambleText(once), all);
}

TEST(Scramble, CodesWithoutACharacterAndForeignCharactersRoundTrip) {
    // A trail byte 0x45 becomes 0x7F under XOR 58, which names no character; € (0x80)
    // becomes 0xBA, a lone lead byte. Thai and emoji are outside the code page.
    const auto trail45 = cp936::Decode(0x8145);
    ASSERT_TRUE(trail45.has_value());
    for (const QString& text : {QString(*trail45), QStringLiteral("€"), QStringLiteral("กข"),
                                QStringLiteral("名😀字"), QString(QChar(0xE000))}) {
        const QString once = ScrambleText(text);
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(ScrambleText(once), text) << text.toStdString();
    }
    EXPECT_EQ(ScrambleText(QStringLiteral("กข")), QStringLiteral("ขก"));  // passed through
}
