/*
 * Tests the RTF reader and writer against QTextDocument. It covers code pages and Unicode escapes,
 * paragraphs and skipped groups, character and paragraph formatting, damaged and oversized input,
 * files from word processors, pictures, and writer output read back by the reader. The helpers
 * flatten a document into forms that compare easily: paragraph strings, merged formatting runs and
 * shown pictures. A refused read must leave the target document as it was. Writing a read-back
 * document again must give the same bytes as the first write.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <memory>
#include <ostream>
#include <vector>

#include "rtf/rtf.h"

using veyra::rtf::ReadRtf;
using veyra::rtf::WriteRtf;

// Readable failure output for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The paragraphs of a document, one string each.
QStringList Paragraphs(const QTextDocument& doc) {
    QStringList out;
    // Every block is taken, empty ones too, so an empty paragraph appears as an empty string and
    // an empty document as a single empty string.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        out.append(block.text());
    }
    return out;
}

// One formatting run as a reader sees it: neighbours with equal formatting are merged.
struct TextRun {
    QString text;
    QString family;
    // Zero when the format sets no size, since fontPointSize() returns 0 for an unset property.
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb color = 0;  // 0: automatic

    // Compares everything except the text. It decides merging in TextRuns and is the format half
    // of operator==.
    bool sameFormat(const TextRun& o) const {
        return family == o.family && points == o.points && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }
    bool operator==(const TextRun& o) const { return text == o.text && sameFormat(o); }
};

// Prints a run in gtest failure messages. The colour is written in hex, and the stream is then put
// back to decimal so later output is not affected.
std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    return os << '"' << r.text.toStdString() << "\" " << r.family.toStdString() << ' ' << r.points
              << "pt" << (r.bold ? " b" : "") << (r.italic ? " i" : "") << (r.underline ? " u" : "")
              << " #" << std::hex << r.color << std::dec;
}

std::vector<TextRun> TextRuns(const QTextDocument& doc) {
    std::vector<TextRun> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            TextRun run;
            run.text = fragment.text();
            // Only the first font family is kept, and a format without families gives an empty
            // family.
            const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
            run.family = families.isEmpty() ? QString() : families.first();
            run.points = f.fontPointSize();
            // Any weight from Bold upward counts as bold, so DemiBold does not.
            run.bold = f.fontWeight() >= QFont::Bold;
            run.italic = f.fontItalic();
            run.underline = f.fontUnderline();
            // A foreground without a brush counts as automatic colour 0. It never equals explicit
            // black, because rgb() returns 0xff000000 for black with its opaque alpha.
            run.color = f.foreground().style() == Qt::NoBrush ? 0 : f.foreground().color().rgb();
            // Merging also crosses block boundaries, so two paragraphs in the same format give one
            // run whose text joins them with no separator.
            if (!out.empty() && out.back().sameFormat(run)) {
                out.back().text += run.text;
            } else {
                out.push_back(run);
            }
        }
    }
    return out;
}

// The first run whose text contains `text`; a run with no text when there is none.
TextRun RunWith(const QTextDocument& doc, const QString& text) {
    for (const TextRun& run : TextRuns(doc)) {
        if (run.text.contains(text)) {
            return run;
        }
    }
    // A default run has empty text and all flags false, so a check such as RunWith(...).bold fails
    // when the text is absent.
    return TextRun{};
}

// Reads `rtf`, expecting success, and gives the paragraphs joined by '|'.
QString ReadText(const QByteArray& rtf) {
    QTextDocument doc;
    QString error;
    // A failed read returns a marker holding the error instead of failing here, so the caller's
    // case name shows which input failed.
    if (!ReadRtf(rtf, doc, &error)) {
        return QStringLiteral("<failed: %1>").arg(error);
    }
    return Paragraphs(doc).join(u'|');
}

QString FixturePath(const char* name) {
    // Fixtures are located relative to the path recorded for this source file in __FILE__, not the
    // working directory.
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../data/rtf/")) +
           QString::fromLatin1(name);
}

QByteArray ReadFixture(const char* name) {
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing fixture is recorded as a failure and yields empty bytes, which the reader then
        // refuses.
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    return file.readAll();
}

// Bytes given as \' pairs or raw are decoded in the code page of the current font's \fcharset (134
// and 136 in the cases). Charset 0 or no charset falls back to \ansicpg, and \deff chooses the
// font before any \f appears. A broken double-byte pair gives U+FFFD, and its second byte is then
// read alone, here a space.
TEST(RtfReader, DecodesTextInEveryEncodingWritersUse) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"cp936 bytes as \\'xx pairs", R"({\rtf1\ansi\ansicpg936 \'d5\'c5\'c8\'fd})", "张三"},
        {"raw cp936 bytes", "{\\rtf1\\ansi\\ansicpg936 \xd5\xc5\xc8\xfd}", "张三"},
        {"\\u with the default \\uc1", R"({\rtf1 \u24352?\u19977?})", "张三"},
        {"\\uc0: no fallback", R"({\rtf1\uc0 \u24352\u19977 x})", "张三x"},
        {"\\uc2 with a double-byte fallback",
         R"({\rtf1\ansicpg936\uc2 \u24352\'d5\'c5\u19977\'c8\'fd!})", "张三!"},
        {"\\uc1 with a double-byte fallback",
         R"({\rtf1\ansicpg936\uc1 \u24352\'d5\'c5\u19977\'c8\'fd\'d5\'c5})", "张三张"},
        {"\\uc1 with raw double-byte fallback", "{\\rtf1\\ansicpg936 \\u24352\xd5\xc5x}", "张x"},
        {"a control word counts as one fallback unit", R"({\rtf1\uc1 \u24352\emdash x})", "张x"},
        {"\\uc ends with its group", R"({\rtf1 {\uc2 \u24352\'d5\'c5}\u19977?})", "张三"},
        {"fallback skipping stops at a group", R"({\rtf1\uc3 \u24352{x}y})", "张xy"},
        {"negative \\u above 32767", R"({\rtf1 \u-29704?\u-31653?})", "诸葛"},
        {"surrogate pair as two \\u", R"({\rtf1 \u-10174?\u-8265?})", "𠮷"},
        {"lone surrogate", R"({\rtf1 a\u-10174?b})", "a\uFFFDb"},
        {"Big5 font", R"({\rtf1\ansi{\fonttbl{\f0\fcharset136 MingLiU;}}\f0 \'b1\'69})", "張"},
        {"GB2312 font in a 1252 document",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset134 \'cb\'ce\'cc\'e5;}})"
         R"(\f0 caf\'e9 \f1\'d5\'c5})",
         "café 张"},
        {"charset 0 means the document code page",
         R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset0 Arial;}}\f0\'d5\'c5})", "张"},
        {"\\deff picks the font of unmarked text",
         R"({\rtf1\ansi\deff1{\fonttbl{\f0 Arial;}{\f1\fcharset134 SimSun;}}\'d5\'c5})", "张"},
        {"invalid double-byte sequence", R"({\rtf1\ansicpg936 \'d5\'20x})", "\uFFFD x"},
        {"UTF-8 code page", "{\\rtf1\\ansicpg65001 \xe5\xbc\xa0}", "张"},
        {"quotes and dashes",
         R"({\rtf1 \lquote a\rquote \ldblquote b\rdblquote \emdash\endash\bullet})", "‘a’“b”—–•"},
        {"escaped symbols", R"({\rtf1 \\\{\}})", "\\{}"},
        {"special spaces and hyphens", R"({\rtf1 a\~b\-c\_d})", "a\u00A0b\u00ADc\u2011d"},
        {"tab and line break", R"({\rtf1 a\tab b\line c})", "a\tb\u2028c"},
        {"control word delimiter", R"({\rtf1\b0 x\b0  y})", "x y"},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadText(c.rtf), c.text) << c.name;
    }
}

// An unknown destination marked with \* is skipped together with its nested groups, and so is one
// whose word after \* is known. An unknown word without \* is ignored but its text stays. \bin5
// skips exactly five bytes, so the closing brace inside the data does not end the picture group.
TEST(RtfReader, ParagraphsTablesAndSkippedGroups) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString paragraphs;  // joined by '|'
    };
    const Case cases[] = {
        {"\\par ends a paragraph", R"({\rtf1 a\par b\par})", "a|b"},
        {"empty paragraphs stay", R"({\rtf1 a\par\par b})", "a||b"},
        {"escaped line end is \\par", "{\\rtf1 a\\\nb}", "a|b"},
        {"an empty document", R"({\rtf1})", ""},
        {"Word-style table",
         R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
         R"(\pard c\par})",
         "a\tb|c"},
        {"table cells ending with \\par",
         R"({\rtf1{\trowd\intbl{{\pard\intbl a\par}\cell}{{\pard\intbl b\par}\cell}\intbl\row})"
         R"({\pard after\par}})",
         "a\tb|after"},
        {"unknown \\* destination", R"({\rtf1 a{\*\unknownthing b{c}}d})", "ad"},
        {"\\* before a known word", R"({\rtf1 a{\*\b b}c})", "ac"},
        {"unknown word without \\* keeps its text", R"({\rtf1 a{\madeup b}c})", "abc"},
        {"info, style sheet, header, footer",
         R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}})"
         R"({\header h\par}{\footer f\par}body})",
         "body"},
        {"picture with \\bin data", "{\\rtf1 a{\\pict\\wmetafile8\\bin5 }{\\x}}b}", "ab"},
        {"picture as hex", R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict x}b})",
         "ab"},
        {"field result kept, instruction skipped",
         R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} end})",
         "see link end"},
        {"Unicode part of \\upr", R"({\rtf1{\upr{ansi}{\*\ud{\u24352?}}}})", "张"},
        {"hidden text", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        {"page break splits", R"({\rtf1 a\page b})", "a|b"},
        {"paragraph separator character", R"({\rtf1 a\u8233?b})", "a|b"},
        {"control characters dropped", R"({\rtf1 a\u1?\u0?\u65532?b})", "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadText(c.rtf), c.paragraphs) << c.name;
    }
}

TEST(RtfReader, CharacterFormattingRuns) {
    const QByteArray rtf =
        R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;})"
        R"({\f1\fswiss\fcharset0 Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\f0\fs24 plain{\b bold}{\i it}{\ul un\ulnone no}{\cf1 red}{\f1\fs32 big})"
        R"(\b\cf2 blue\plain p\uldb dbl\ul0 x})";
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(ReadRtf(rtf, doc, &error)) << error.toStdString();
    // Brace order follows TextRun: text, family, points, bold, italic, underline, colour.
    const std::vector<TextRun> expected = {
        {"plain", "宋体", 12},
        {"bold", "宋体", 12, true},
        {"it", "宋体", 12, false, true},
        {"un", "宋体", 12, false, false, true},
        {"no", "宋体", 12},
        {"red", "宋体", 12, false, false, false, qRgb(255, 0, 0)},
        {"big", "Arial", 16},
        {"blue", "宋体", 12, true, false, false, qRgb(0, 0, 255)},
        {"p", "宋体", 12},
        {"dbl", "宋体", 12, false, false, true},
        {"x", "宋体", 12},
    };
    EXPECT_EQ(TextRuns(doc), expected);
}

TEST(RtfReader, AssociatedPropertiesCountForDoubleByteTextOnly) {
    // As a word processor marks a bold Chinese word, and the properties of right-to-left
    // text that must not leak into ours.
    const QByteArray rtf =
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Noto Sans CJK SC;}})"
        R"({\rtlch\ab\afs40 \ltrch\dbch\ab\dbch \u21513?}{\rtlch\ab\ai \ltrch\loch x})"
        R"({\dbch\afs32\af1 y}{\loch\afs32 z}})";
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, doc, nullptr));
    const std::vector<TextRun> expected = {
        {"吉", "Arial", 12, true},
        {"x", "Arial", 12},
        {"y", "Noto Sans CJK SC", 16},
        {"z", "Arial", 12},
    };
    EXPECT_EQ(TextRuns(doc), expected);
}

TEST(RtfReader, ParagraphAlignment) {
    QTextDocument doc;
    ASSERT_TRUE(
        ReadRtf(R"({\rtf1\pard\qc a\par\pard\qr b\par\pard\qj c\par{\qc d}\par\qr e\pard f})", doc,
                nullptr));
    std::vector<Qt::Alignment> alignments;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        alignments.push_back(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    }
    // A paragraph takes the alignment in force at its end; a group's alignment ends with it.
    const std::vector<Qt::Alignment> expected = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify,
                                                 Qt::AlignJustify, Qt::AlignLeft};
    EXPECT_EQ(alignments, expected);
    EXPECT_EQ(Paragraphs(doc).join(u'|'), QStringLiteral("a|b|c|d|ef"));
}

TEST(RtfReader, DamagedFiles) {
    // Each case starts from this text, so a refused read can be checked to have left the document
    // untouched.
    const QString kept = QStringLiteral("之前的内容");
    struct Case {
        const char* name;
        QByteArray rtf;
        bool ok;
        QString result;  // paragraphs joined by '|' when ok, a part of the message otherwise
    };
    // Nesting of 300 levels and an endless run of opening braces are refused with a message naming
    // the 256 limit, while 250 levels still read.
    const QByteArray deep = "{\\rtf1 " + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "}";
    const QByteArray deepOpen = "{\\rtf1 a" + QByteArray(100000, '{');
    const QByteArray nested = "{\\rtf1 " + QByteArray(250, '{') + "x" + QByteArray(250, '}') + "}";
    const Case cases[] = {
        {"empty file", "", false, "不是有效的RTF"},
        {"plain text", "Hello", false, "不是有效的RTF"},
        {"almost a header", "{\\rt", false, "不是有效的RTF"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), false, "不是有效的RTF"},
        {"header only, cut", "{\\rtf1\\ansi", false, "中断"},
        {"cut inside the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", false, "中断"},
        {"nesting too deep", deep, false, "256"},
        {"endless opening braces", deepOpen, false, "256"},
        {"cut in the body keeps the text", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello wor", true,
         "Hello wor"},
        {"cut in a later group", "{\\rtf1 a\\par{\\b b", true, "a|b"},
        {"cut in a double-byte character", "{\\rtf1\\ansicpg936 \\'d5\\'c5\\'c8", true, "张"},
        {"cut in an escape", "{\\rtf1 a\\'", true, "a"},
        {"cut after a backslash", "{\\rtf1 a\\", true, "a"},
        {"surplus closing braces", "{\\rtf1 a}}}}", true, "a"},
        {"text after the document", "{\\rtf1 a} b\\par c", true, "a"},
        {"leading white space and byte-order mark", "\xEF\xBB\xBF \r\n{\\rtf1 x}", true, "x"},
        {"250 levels are fine", nested, true, "x"},
        {"huge numbers",
         "{\\rtf1\\fs99999999999999999999 \\u99999999999?\\uc2147483648 a\\cf-5 b\\f77777777777 "
         "c\\bin99999999999}",
         true, "\uFFFDabc"},
        {"negative \\bin", "{\\rtf1 a\\bin-5 b}", true, "ab"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText(kept);
        QString error;
        const bool ok = ReadRtf(c.rtf, doc, &error);
        // ASSERT ends the test at the first case whose success differs, because the text and
        // message checks would not apply to it.
        ASSERT_EQ(ok, c.ok) << c.name << ": " << error.toStdString();
        if (ok) {
            EXPECT_EQ(Paragraphs(doc).join(u'|'), c.result) << c.name;
        } else {
            EXPECT_TRUE(error.contains(c.result)) << c.name << ": " << error.toStdString();
            // A refused read must not clear or alter the document it was given.
            EXPECT_EQ(doc.toPlainText(), kept) << c.name;
        }
    }
}

TEST(RtfReader, RefusesFilesOver64MiB) {
    QByteArray big = "{\\rtf1 ";
    // The body alone is exactly 67108864 bytes, so with the header and the closing brace the input
    // is just over the limit.
    big.append(QByteArray(64 * 1024 * 1024, 'a'));
    big.append('}');
    QTextDocument doc;
    QString error;
    EXPECT_FALSE(ReadRtf(big, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("过大"))) << error.toStdString();
}

// Files saved by word processors (see tests/data/rtf/README.md).
TEST(RtfReader, OpensFilesOfWordProcessors) {
    struct Case {
        const char* file;
        QStringList texts;  // each inside one paragraph
        const char* boldWord;
        QString family;  // of the text "张三" when the file names one
    };
    const Case cases[] = {
        {"pandoc-markdown.rtf",
         {"姓名五格示例", "张三：天格数(12)解说，吉凶参半，宜稳中求进。",
          "人格数(15)：福寿双全，Latin text stays as is.", "格\t数", "天格\t12", "地格\t4"},
         "吉凶参半",
         {}},
        {"libreoffice-odt.rtf",
         {"姓名五格示例", "张三：天格数(12)解说，吉凶参半，宜稳中求进。",
          "人格数(15)：福寿双全，Latin text stays as is.", "格\t数", "天格\t12", "地格\t4"},
         "吉凶参半",
         {}},
        {"libreoffice-html.rtf",
         {"张三：天格数(12)解说，吉凶参半。", "人格数(15)：福寿双全，Latin text.", "总格数(21)"},
         "吉凶参半",
         {}},
        {"libreoffice-font.rtf", {"张三：天格数(12)解说，吉凶参半。"}, "吉凶参半", "宋体"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(ReadRtf(ReadFixture(c.file), doc, &error)) << c.file << error.toStdString();
        // A list's fallback text (a number, a bullet, a tab) may precede a paragraph.
        QStringList paragraphs = Paragraphs(doc);
        for (QString& paragraph : paragraphs) {
            // Trimming removes the list fallback text around a paragraph before comparing.
            paragraph = paragraph.trimmed();
        }
        for (const QString& text : c.texts) {
            // Each expected text must equal a whole trimmed paragraph, not just appear inside one.
            EXPECT_TRUE(paragraphs.contains(text))
                << c.file << ": no paragraph \"" << text.toStdString() << "\" in\n"
                << paragraphs.join(u'\n').toStdString();
        }
        const QString bold = QString::fromUtf8(c.boldWord);
        EXPECT_TRUE(RunWith(doc, bold).bold) << c.file << ": " << c.boldWord;
        // 张三 must not be bold, so a bold run that swallowed the whole paragraph would fail here.
        EXPECT_FALSE(RunWith(doc, QStringLiteral("张三")).bold) << c.file;
        // The family is checked only where the case names one; the cases written with {} leave it
        // empty.
        if (!c.family.isEmpty()) {
            EXPECT_EQ(RunWith(doc, QStringLiteral("张三")).family, c.family) << c.file;
        }
    }
}

TEST(RtfReader, KeepsColourAlignmentAndSizeOfWordProcessorFile) {
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(ReadFixture("libreoffice-html.rtf"), doc, nullptr));
    EXPECT_EQ(RunWith(doc, QStringLiteral("人格数")).color, qRgb(255, 0, 0));
    EXPECT_TRUE(RunWith(doc, QStringLiteral("福寿双全")).italic);
    EXPECT_TRUE(RunWith(doc, QStringLiteral("Latin")).underline);
    EXPECT_EQ(RunWith(doc, QStringLiteral("总格数")).points, 16);
    // Blocks 1 and 2 are the second and third paragraphs of the fixture.
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

// A document with every kind of text and formatting the writer must keep.
std::unique_ptr<QTextDocument> SampleDocument() {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    auto format = [](const char* family, double points) {
        QTextCharFormat f;
        f.setFontFamilies({QString::fromUtf8(family)});
        f.setFontPointSize(points);
        return f;
    };
    QTextCharFormat song = format("宋体", 12);
    cursor.insertText(QStringLiteral("张三：天格数(12)解说，"), song);
    QTextCharFormat bold = song;
    bold.setFontWeight(QFont::Bold);
    // The bold run also has a colour, so the writer must emit a colour table entry for it.
    bold.setForeground(QColor(200, 0, 0));
    cursor.insertText(QStringLiteral("吉凶参半"), bold);
    QTextCharFormat latin = format("Arial", 10.5);
    latin.setFontItalic(true);
    latin.setFontUnderline(true);
    // Braces and a backslash in the text must be escaped by the writer.
    cursor.insertText(QStringLiteral(" Latin {braces} \\ back"), latin);

    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centered);
    QTextCharFormat big = format("Noto Sans CJK SC", 16);
    big.setForeground(QColor(0, 0, 255));
    // Mixes a tab, a character with a single-byte code page 936 form, a no-break space, a
    // character with no code page 936 form, one outside the BMP, and a line separator, so each
    // escape path of the writer is used.
    cursor.insertText(QStringLiteral("诸葛亮\t€\u00A0ก𠮷\u2028第二行"), big);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);  // an empty paragraph
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified);
    cursor.insertText(QStringLiteral("末段"), song);
    return doc;
}

TEST(RtfWriter, WritesChineseAsUnicodeWithCodePage936Fallback) {
    const QByteArray rtf = WriteRtf(*SampleDocument());
    // The header declares code page 936, with font 0 as the default.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0")) << rtf.left(60).data();
    EXPECT_TRUE(rtf.contains("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;")) << "宋体 in the font table";
    EXPECT_TRUE(rtf.contains("\\uc2\\u24352\\'d5\\'c5\\u19977\\'c8\\'fd")) << "张三";
    EXPECT_TRUE(rtf.contains("\\u-29704\\'d6\\'ee")) << "诸 above 32767";
    EXPECT_TRUE(rtf.contains("\\uc1\\u8364\\'80")) << "€ is one byte in code page 936";
    // With no code page byte available, a question mark serves as the single fallback unit.
    EXPECT_TRUE(rtf.contains("\\u3585?")) << "ก has no code page 936 byte";
    EXPECT_TRUE(rtf.contains("\\u-10174?\\u-8265?")) << "𠮷 as a surrogate pair";
    EXPECT_TRUE(rtf.contains("Latin \\{braces\\} \\\\ back"));
    EXPECT_TRUE(rtf.contains("\\red200\\green0\\blue0;"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
}

TEST(RtfWriter, RoundTripKeepsTextFormattingAndAlignment) {
    const auto original = SampleDocument();
    QTextDocument copy;
    QString error;
    ASSERT_TRUE(ReadRtf(WriteRtf(*original), copy, &error)) << error.toStdString();
    EXPECT_EQ(Paragraphs(copy), Paragraphs(*original));
    // Per merged run this compares family, size, weight, slant, underline and colour, so any
    // format the writer drops or the reader adds shows up here.
    EXPECT_EQ(TextRuns(copy), TextRuns(*original));
    for (QTextBlock a = original->begin(), b = copy.begin(); a.isValid() && b.isValid();
         a = a.next(), b = b.next()) {
        EXPECT_EQ(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  b.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << a.text().toStdString();
    }
    // A second trip changes nothing more.
    EXPECT_EQ(WriteRtf(copy), WriteRtf(*original));
}

TEST(RtfWriter, EmptyDocumentRoundTrips) {
    QTextDocument empty;
    QTextDocument copy;
    // The copy starts with text, so the test shows that reading replaces what was there.
    copy.setPlainText(QStringLiteral("旧"));
    ASSERT_TRUE(ReadRtf(WriteRtf(empty), copy, nullptr));
    // An empty document reads back as one empty paragraph.
    EXPECT_EQ(Paragraphs(copy), QStringList{QString()});
}

TEST(RtfWriter, PandocReadsTheChineseText) {
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        GTEST_SKIP() << "pandoc is not installed";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteRtf(*SampleDocument()));
    file.close();

    QProcess process;
    process.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                           QStringLiteral("plain"), path});
    // Waits at most sixty seconds, and a hang counts as a failure.
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Only substrings are checked, since pandoc's plain output may wrap or rearrange lines.
    for (const char* part :
         {"张三：天格数(12)解说，吉凶参半", "Latin {braces} \\ back", "诸葛亮", "第二行", "末段"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " not in\n"
                                                            << text.toStdString();
    }
}

// The pictures of a document in order: the image and the size it is shown at.
struct ShownPicture {
    QImage image;
    // Width and height as set on the QTextImageFormat, independent of the image's pixel size.
    QSizeF shown;
};
std::vector<ShownPicture> Pictures(const QTextDocument& doc) {
    std::vector<ShownPicture> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat image = f.toImageFormat();
                // The image is looked up among the document's resources by the format's name. An
                // absent resource gives a null QImage, which then fails the size checks.
                out.push_back(
                    {doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>(),
                     QSizeF(image.width(), image.height())});
            }
        }
    }
    return out;
}

// Encodes an image as PNG and returns it as hex text, the form that \pict data takes in these
// tests.
QByteArray PngHex(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

TEST(RtfWriter, PicturesRoundTripAsPngAtTheirShownSize) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 30));
    for (int i = 0; i < 20; ++i) {
        picture.setPixel(i, i, qRgb(20, 90, 160));
    }
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("card:1")), picture);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("名片："));
    QTextImageFormat format;
    format.setName(QStringLiteral("card:1"));
    format.setWidth(15);  // shown at half its pixel size
    format.setHeight(10);
    cursor.insertImage(format);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("之后"));

    const QByteArray rtf = WriteRtf(doc);
    // picw and pich give pixels, and picwgoal and pichgoal give the shown size in twips. 15 × 15 =
    // 225 and 10 × 15 = 150, so one shown unit is written as 15 twips. Only the first 128 hex
    // digits of the PNG are compared.
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw30\\pich20\\picwgoal225\\pichgoal150\n" +
                             PngHex(picture).left(128)))
        << rtf.data();

    QTextDocument copy;
    QString error;
    ASSERT_TRUE(ReadRtf(rtf, copy, &error)) << error.toStdString();
    EXPECT_EQ(Paragraphs(copy), Paragraphs(doc));
    const std::vector<ShownPicture> pictures = Pictures(copy);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].shown, QSizeF(15, 10));
    // The read image is converted to RGB32 before comparing, because it may come back in another
    // pixel format.
    EXPECT_EQ(pictures[0].image.convertToFormat(QImage::Format_RGB32), picture);
    // A second trip changes nothing more.
    EXPECT_EQ(WriteRtf(copy), rtf);
}

TEST(RtfReader, KeepsPicturesThatDecodeWithinTheLimit) {
    QImage small(4, 3, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    const QByteArray hex = PngHex(small);
    // Over 64 Mi pixels, although the file is small.
    QImage huge(8192, 8193, QImage::Format_Mono);
    // 8192 × 8193 = 67117056 pixels, just over 67108864. The monochrome format keeps the PNG
    // small.
    huge.fill(0);
    struct Case {
        const char* name;
        QByteArray rtf;
        std::vector<QSizeF> shown;
    };
    // Without a goal size the shown size equals the pixel size, and \picscalex50 with
    // \picscaley200 turn 4 × 3 into 2 × 6. Goal sizes of 600 × 450 twips show at 40 × 30. Damaged
    // data, unsupported kinds and too many pixels drop the picture without failing the read.
    const Case cases[] = {
        {"one pixel per pixel without a goal size",
         "{\\rtf1 a{\\pict\\pngblip " + hex + "}b}",
         {QSizeF(4, 3)}},
        {"scaled in percent",
         "{\\rtf1 {\\pict\\pngblip\\picscalex50\\picscaley200 " + hex + "}}",
         {QSizeF(2, 6)}},
        {"the picture of \\shppict once, not its \\nonshppict stand-in",
         "{\\rtf1 {\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal450 " + hex +
             "}}{\\nonshppict{\\pict\\wmetafile8 0102}}}",
         {QSizeF(40, 30)}},
        {"as \\bin data",
         "{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(QByteArray::fromHex(hex).size()) +
             " " + QByteArray::fromHex(hex) + "}}",
         {QSizeF(4, 3)}},
        {"damaged data", "{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0aff}}", {}},
        {"a kind it does not read", "{\\rtf1 {\\pict\\dibitmap0 " + hex + "}}", {}},
        {"too many pixels", "{\\rtf1 {\\pict\\pngblip " + PngHex(huge) + "}}", {}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, doc, nullptr)) << c.name;
        std::vector<QSizeF> shown;
        for (const ShownPicture& p : Pictures(doc)) {
            // Every picture that is kept must be the 4 × 3 sample, so no other picture from the
            // file is taken.
            EXPECT_EQ(p.image.size(), QSize(4, 3)) << c.name;
            shown.push_back(p.shown);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

}  // namespace
