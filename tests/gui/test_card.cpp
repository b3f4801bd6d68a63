// The name card: its layout at several sizes, the text of its PDF, and its window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <memory>

#include "card/cardoutput.h"
#include "card/cardpainter.h"
#include "card/pdftext.h"
#include "core/birth/bazi.h"
#include "core/card/namecard.h"
#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/numerology/analysis.h"
#include "gui/card/frmCard.h"
#include "gui/kit/controls.h"
#include "gui/kit/print.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/windows.h"
#include "guienv.h"

using namespace veyra;

Q_DECLARE_METATYPE(veyra::NameCard)

namespace {

// Builds a card from a real analysis of the name; compound goes straight to AnalyseName, and
// birth, when given, must parse in the form "1990-05-17T08:30" because the parsed moment is
// dereferenced without a check. A failed analysis ends the whole test run through qFatal rather
// than failing one test.
NameCard cardFor(const QString& name, bool compound, const char* birth = nullptr) {
    // The program folder is set on every call, before the AppContext below is created.
    SetProgramFolder(test::BuiltProgramFolder());
    std::optional<BirthInput> input;
    if (birth) {
        const auto moment = ParseBirthDateTime(QString::fromLatin1(birth));
        // Only with a birth does the analysis get a BirthInput; otherwise the optional stays
        // empty.
        input = BirthInput{};
        input->date = moment->date();
        input->time = moment->time();
    }
    AppContext context;
    const Analysis a = AnalyseName(context.tables(), name, compound, input);
    if (!a.ok()) {
        qFatal("cannot analyse %s", qPrintable(name));
    }
    return NameCardFrom(context.tables(), a);
}

// A suggested name with a birth, its score and the classic line it comes from.
NameCard suggestedCard() {
    NameCard card = cardFor(QStringLiteral("李白杨"), false, "1990-05-17T08:30");
    // The parts add up to the totals: 32+18+12+14+10 is 86 and 35+20+15+15+15 is 100.
    card.score = CardScore{86,
                           100,
                           {{QStringLiteral("五格数理"), 32, 35},
                            {QStringLiteral("三才配置"), 18, 20},
                            {QStringLiteral("音律声调"), 12, 15},
                            {QStringLiteral("字义"), 14, 15},
                            {QStringLiteral("五行补益"), 10, 15}}};
    card.classic = CardClassic{QStringLiteral("路漫漫其修远兮，吾将上下而求索"),
                               QStringLiteral("离骚"),
                               QStringLiteral("楚辞"),
                               {},
                               {}};
    return card;
}

// Every text longer than its place: the card must shrink or cut them, never spill them.
NameCard crowdedCard() {
    NameCard card = cardFor(QStringLiteral("欧阳娜娜"), true, "1978-07-07T11:00");
    const QString longText =
        QStringLiteral("很长很长的一段文字，用来检查卡片上每一处文字都不会越出它的位置");
    // Every character gets the same long meaning and a reading much longer than one syllable, so
    // each character's column is crowded.
    for (CardCharacter& c : card.characters) {
        c.meaning = longText;
        c.reading = QStringLiteral("zhuàngzhuàngzhuàng");
    }
    card.pairingName = longText;
    card.threeTalentVerdict = QStringLiteral("大吉大利吉");
    card.grids[kWaiGrid].verdict = QStringLiteral("凶多吉少");
    // A four-digit number checks that the grid's number field shrinks or cuts as well.
    card.grids[kTianGrid].number = 1088;
    card.score = CardScore{100, 100, {}};
    // Eight score parts with points 0, 5, ..., 35, each out of 35, so the score area gets more
    // rows than the suggested card's five.
    for (int i = 0; i < 8; ++i) {
        card.score->parts.push_back({longText, 5 * i, 35});
    }
    card.classic =
        CardClassic{longText + longText + longText, longText, longText, longText, longText};
    card.note = longText + longText;
    return card;
}

// The first text outside its box or box outside the card, described; empty when none.
QString overflow(const CardRecord& record) {
    // Half a unit of tolerance absorbs fractional rounding: a text whose bounds reach 0.3 past its
    // box passes, one that reaches 0.6 past fails.
    constexpr double slack = 0.5;
    // Texts are checked in record order and the first failure is returned, so a message names one
    // problem even when several exist.
    for (const CardText& t : record.texts) {
        const QRectF box = t.box.adjusted(-slack, -slack, slack, slack);
        // The first check is the drawn text against its own box; the second is that box against
        // the whole card.
        if (!box.contains(t.bounds)) {
            return QStringLiteral("%1 (%2): drawn %3,%4 %5x%6 in box %7,%8 %9x%10")
                .arg(t.text, t.part)
                .arg(t.bounds.x())
                .arg(t.bounds.y())
                .arg(t.bounds.width())
                .arg(t.bounds.height())
                .arg(t.box.x())
                .arg(t.box.y())
                .arg(t.box.width())
                .arg(t.box.height());
        }
        if (!record.card.adjusted(-slack, -slack, slack, slack).contains(t.box)) {
            return t.text + QStringLiteral(" (") + t.part + QStringLiteral("): box off the card");
        }
    }
    return {};
}

struct PdfWord {
    QRectF box;  // points from the page's top-left corner
    QString text;
};

// The words of a PDF page with their boxes (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& pdftotext, const QString& path) {
    // pdftotext runs synchronously; a run over 30 seconds, a failed start or a non-zero exit all
    // give an empty list, which the caller's non-empty check then reports.
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern needs the four attributes in pdftotext's xMin, yMin, xMax, yMax order; the word
    // text is taken as it appears in the HTML, without unescaping entities.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Each box is built from its two corners, so its width is xMax minus xMin in points.
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

// Counts only visible top-level card windows; a hidden one, or one closed but not yet deleted,
// does not count.
int openCards() {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        n += qobject_cast<frmCard*>(top) && top->isVisible() ? 1 : 0;
    }
    return n;
}

// test::child finds the button by its object name within the window.
void click(QWidget* window, const char* button) {
    QTest::mouseClick(test::child<QPushButton>(window, button), Qt::LeftButton);
}

// The pictures in a document: their images and the sizes they are shown at.
std::vector<std::pair<QImage, QSizeF>> pictures(const QTextDocument* doc) {
    std::vector<std::pair<QImage, QSizeF>> out;
    // Walks every block and every fragment; each image-format fragment yields the image stored as
    // a document resource under the format's name, and the width and height the format shows it
    // at.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                out.emplace_back(
                    doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>(),
                    QSizeF(f.width(), f.height()));
            }
        }
    }
    return out;
}

}  // namespace

class CardTest : public QObject {
    Q_OBJECT
private slots:
    // The four cards are built once for all tests; data rows copy them by value.
    void initTestCase() {
        zhangSan_ = cardFor(QStringLiteral("张三"), false);
        zhugeLiang_ = cardFor(QStringLiteral("诸葛亮"), true);
        suggested_ = suggestedCard();
        crowded_ = crowdedCard();
    }
    // Each test gets its own GuiEnvironment, made here and dropped in cleanup.
    void init() { env_ = std::make_unique<test::GuiEnvironment>(); }
    void cleanup() {
        // Card windows are closed before the environment goes, and posted deferred deletions are
        // then delivered so a window deleted through deleteLater is gone before env_ is reset.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmCard*>(top)) {
                top->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env_.reset();
    }

    // At 600 and 1200 pixels, and at 600 on a screen scaled to 200 %, every text stays in
    // its box and every box on the card.
    void textsStayInsideTheirBoxesAtEverySize_data() {
        QTest::addColumn<NameCard>("card");
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("scale");
        // The pointers refer to members filled in initTestCase, which runs before this data
        // function.
        const std::pair<const char*, const NameCard*> cards[] = {{"张三", &zhangSan_},
                                                                 {"诸葛亮", &zhugeLiang_},
                                                                 {"suggested", &suggested_},
                                                                 {"crowded", &crowded_}};
        for (const auto& [name, card] : cards) {
            // Three sizes per card make twelve rows in all, named for example "张三 600@2x".
            for (const auto& [width, scale] : {std::pair{600, 1.0}, {1200, 1.0}, {600, 2.0}}) {
                QTest::addRow("%s %d@%gx", name, width, scale) << *card << width << qreal(scale);
            }
        }
    }
    void textsStayInsideTheirBoxesAtEverySize() {
        QFETCH(NameCard, card);
        QFETCH(int, width);
        QFETCH(qreal, scale);
        // The image is sized in device pixels: width 600 at scale 2 gives 1200 pixels, and the
        // pixel ratio of 2 lets the painter keep working in 600 logical units.
        const double height = NameCardHeight(card, width);
        QImage image(qCeil(width * scale), qCeil(height * scale), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        CardRecord record;
        {
            // The painter is scoped so it ends before the record is checked.
            QPainter painter(&image);
            PaintNameCard(painter, card, QPointF(0, 0), width, &record);
        }
        // The card rectangle is recorded in logical units, so it equals width by height whatever
        // the scale.
        QCOMPARE(record.card, QRectF(0, 0, width, height));
        // More than forty recorded texts are required, so a card that recorded almost nothing
        // cannot pass the overflow check trivially.
        QVERIFY(record.texts.size() > 40);
        QCOMPARE(overflow(record), QString());
        // The card's proportions do not depend on its width.
        QCOMPARE(NameCardHeight(card, 2 * width), 2 * height);
    }

    void crowdedTextsAreCutNotDropped() {
        CardRecord record;
        // NameCardImage renders the crowded card at 600 pixels wide and fills the record as it
        // draws.
        const QImage image = NameCardImage(crowded_, 600, &record);
        QCOMPARE(image.width(), 600);
        int cut = 0;
        for (const CardText& t : record.texts) {
            // An empty text would mean a part was dropped instead of cut; the part name is shown
            // on failure.
            QVERIFY2(!t.text.isEmpty(), qPrintable(t.part));
            // Cut texts end with the horizontal ellipsis, U+2026.
            cut += t.text.endsWith(QChar(0x2026)) ? 1 : 0;
        }
        QVERIFY(cut >= 8);  // meanings, pairing, score labels, classic line and source, note
    }

    // The card's PDF holds the name, the five grids' numbers and verdicts as text where the
    // grids are drawn, and reads 人 and 金 rather than the radicals that share their glyphs.
    void pdfKeepsTheGridsAsText() {
        // The test is skipped, not failed, when pdftotext is not on the path.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString path = env_->file(QStringLiteral("card.pdf"));
        CardRecord record;
        // An empty string from WriteNameCardPdf means success; the record keeps the boxes as drawn
        // into the PDF.
        QCOMPARE(WriteNameCardPdf(zhangSan_, path, &record), QString());
        const std::vector<PdfWord> words = pdfWords(pdftotext, path);
        QVERIFY(!words.empty());
        QString all;
        for (const PdfWord& w : words) {
            all += w.text;
        }
        QVERIFY2(all.contains(QStringLiteral("张三")), qPrintable(all));
        // No character may fall in U+2E80 to U+2FDF, the CJK Radicals Supplement and Kangxi
        // Radicals blocks, where the look-alike radicals sit.
        for (const QChar c : all) {
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(all));
        }
        // Record boxes are in dots at kCardPdfResolution per inch and pdftotext boxes are in
        // points at 72 per inch; this factor converts the first into the second.
        const double points = 72.0 / kCardPdfResolution;
        for (const CardGrid& grid : zhangSan_.grids) {
            QRectF region;
            for (const CardText& t : record.texts) {
                // A grid's region is the union of all record boxes whose part is "grid " followed
                // by its label.
                if (t.part == QStringLiteral("grid ") + grid.label) {
                    region |= t.box;
                }
            }
            QVERIFY(!region.isEmpty());
            region = QRectF(region.topLeft() * points, region.bottomRight() * points);
            QStringList inside;
            for (const PdfWord& w : words) {
                // A word belongs to the grid when its centre lies in the region widened by one
                // point on each side.
                if (region.adjusted(-1, -1, 1, 1).contains(w.box.center())) {
                    inside << w.text;
                }
            }
            const QString text = inside.join(QLatin1Char(' '));
            // The label is looked for in the joined text, which also finds it across word breaks,
            // while the number and verdict must each match a whole word.
            QVERIFY2(text.contains(grid.label), qPrintable(text));
            QVERIFY2(inside.contains(QString::number(grid.number)), qPrintable(text));
            QVERIFY2(inside.contains(grid.verdict), qPrintable(text));
        }
    }

    void radicalsAndStrokesReadAsIdeographs() {
        QCOMPARE(UnifiedIdeograph(0x2F08), char16_t(0x4EBA));  // ⼈ 人
        QCOMPARE(UnifiedIdeograph(0x2FA6), char16_t(0x91D1));  // ⾦ 金
        QCOMPARE(UnifiedIdeograph(0x2EA0), char16_t(0x6C11));  // ⺠ 民
        QCOMPARE(UnifiedIdeograph(0x31D0), char16_t(0x4E00));  // ㇐ 一
        // A character that is already a unified ideograph, or lies outside the mapped ranges,
        // comes back unchanged.
        QCOMPARE(UnifiedIdeograph(0x4EBA), char16_t(0x4EBA));
        QCOMPARE(UnifiedIdeograph(u'A'), char16_t(u'A'));

        // In a ToUnicode map each bfrange line maps a run of glyph codes; a bracketed array gives
        // one Unicode value per code, and a single value gives the start of consecutive values.
        const QByteArray map =
            "9 0 obj\n<< /Length 99 >>\nstream\nbeginbfrange\n"
            "<0000> <0000> <0000>\n"
            "<0001> <0003> [<2F08> <0041> <31D0> ]\n"
            "<0004> <0004> <2FA6>\n"
            "<0005> <0010> <2F00>\n"
            "endbfrange\nendstream\nendobj\n";
        QByteArray pdf = "%PDF-1.4\n1 0 obj\n<< /ToUnicode 9 0 R >>\nendobj\n" + map;
        const qsizetype size = pdf.size();
        // Three values are replaced: 2F08 and 31D0 in the array and 2FA6 in the single-code range;
        // 0041 is left as it is.
        QCOMPARE(UnifyIdeographsInPdfText(pdf), 3);
        // Each four-digit hex value is replaced by another four-digit one, so the byte length, and
        // with it every later offset, stays the same.
        QCOMPARE(pdf.size(), size);
        QVERIFY(pdf.contains("<0001> <0003> [<4EBA> <0041> <4E00> ]\n<0004> <0004> <91D1>\n"));
        // Consecutive codes of several glyphs stay as written.
        QVERIFY(pdf.contains("<0005> <0010> <2F00>\n"));
    }

    void windowSavesPictureAndPdf() {
        // Opened with null for both the parent and the main window, which is why cmdToDocument is
        // expected disabled below.
        ShowNameCard(nullptr, zhangSan_, nullptr);
        frmCard* window = test::VisibleWindow<frmCard>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("名片"));
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            // Each button's accessible name must be its text with the mnemonic marker removed.
            QCOMPARE(b->accessibleName(), WithoutMnemonic(b->text()));
        }
        QVERIFY(!test::child<QPushButton>(window, "cmdToDocument")->isEnabled());

        const QString png = env_->file(QStringLiteral("card.png"));
        // SetNextFileName answers the next file dialog in advance, so the click saves straight to
        // png.
        SetNextFileName(png);
        click(window, "cmdSavePicture");
        const QImage saved(png);
        // The saved picture is kCardPictureWidth wide and as tall as the card height at that
        // width, rounded up.
        QCOMPARE(saved.width(), kCardPictureWidth);
        QCOMPARE(saved.height(), qCeil(NameCardHeight(zhangSan_, kCardPictureWidth)));

        const QString pdf = env_->file(QStringLiteral("card.pdf"));
        SetNextFileName(pdf);
        click(window, "cmdSavePdf");
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        // An empty name acts as a cancelled dialog: nothing is written and no message appears.
        SetNextFileName(QString());  // cancel
        click(window, "cmdSavePicture");
        QVERIFY(env_->messages.texts().isEmpty());

        const QString nowhere = env_->file(QStringLiteral("no/such/folder/card.png"));
        SetNextFileName(nowhere);
        click(window, "cmdSavePicture");
        // A missing folder is reported with the path in native separators, followed by the reason
        // after the colon.
        QVERIFY(env_->messages.last().startsWith(
            QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(nowhere))));
        SetNextFileName(env_->file(QStringLiteral("no/such/folder/card.pdf")));
        click(window, "cmdSavePdf");
        // The failed PDF adds the second message.
        QCOMPARE(env_->messages.texts().size(), 2);
        // A device that takes nothing (a full disk) is said to have failed, not written.
        SetNextFileName(QStringLiteral("/dev/full"));
        // On Linux, writes to /dev/full fail for lack of space, so the message count rises to
        // three.
        click(window, "cmdSavePdf");
        QCOMPARE(env_->messages.texts().size(), 3);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("无法写入文件“/dev/full”：")));
    }

    void windowPrintsThroughThePrinterDialog() {
        ShowNameCard(nullptr, zhugeLiang_, nullptr);
        frmCard* window = test::VisibleWindow<frmCard>();
        QVERIFY(window);
        const QString pdf = env_->file(QStringLiteral("printed.pdf"));
        int asked = 0;
        bool accept = false;
        // The hook is called in place of showing the print dialog; it points the printer at a PDF
        // file and returns the current value of accept, captured by reference so the second click
        // sees it changed.
        SetPrintDialogHook([&](QPrinter& printer, bool) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return PrintChoice{accept, false};
        });
        click(window, "cmdPrint");  // cancelled
        QCOMPARE(asked, 1);
        // A cancelled print must not create the output file.
        QVERIFY(!QFile::exists(pdf));
        accept = true;
        click(window, "cmdPrint");
        QCOMPARE(asked, 2);
        // The accepted print must leave a file of more than 1000 bytes.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // Into the output document as a picture; saved as RTF and opened again, it is still there.
    void windowPutsTheCardIntoTheDocument() {
        // The main window is made from the test's context_ and registered before it is shown.
        frmMain main(context_);
        RegisterWindows(main);
        main.show();
        main.txtmain()->setPlainText(QStringLiteral("张三：分析"));
        // Here the main window is passed as both arguments, unlike in the earlier tests, and the
        // document button is clicked.
        ShowNameCard(&main, zhangSan_, &main);
        frmCard* window = test::VisibleWindow<frmCard>();
        QVERIFY(window);
        click(window, "cmdToDocument");
        auto shown = pictures(main.txtmain()->document());
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].first.width(), kCardPictureWidth);
        // The picture keeps its full pixel width but is shown 480 units wide.
        QCOMPARE(shown[0].second.width(), 480.0);
        // The existing text stays in front, followed by a line break.
        QVERIFY(main.txtmain()->toPlainText().startsWith(QStringLiteral("张三：分析\n")));

        const QString rtf = env_->file(QStringLiteral("with-card.rtf"));
        SetNextFileName(rtf);
        main.findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
        // The text is replaced between saving and opening, so a picture found afterwards can only
        // have come from the RTF file.
        main.txtmain()->setPlainText(QStringLiteral("别的"));
        SetNextFileName(rtf);
        main.findChild<QAction*>(QStringLiteral("MNUOPen"))->trigger();
        shown = pictures(main.txtmain()->document());
        QCOMPARE(shown.size(), std::size_t{1});
        // Read back from RTF, the image has its full pixel size: kCardPictureWidth by the card
        // height rounded up.
        QCOMPARE(shown[0].first.size(),
                 QSize(kCardPictureWidth, qCeil(NameCardHeight(zhangSan_, kCardPictureWidth))));
        QCOMPARE(shown[0].second.width(), 480.0);
        QVERIFY(env_->messages.texts().isEmpty());
        window->close();
    }

    // A second card replaces the first in the open window; Esc closes it; so does the end
    // of the main window it belongs to.
    void oneWindowAtATime() {
        // Held in a unique_ptr so the test can destroy the main window and check that the card
        // window goes with it.
        auto main = std::make_unique<frmMain>(context_);
        main->show();
        ShowNameCard(main.get(), zhangSan_, main.get());
        // The second call shows zhugeLiang_ in the window already open instead of opening another.
        ShowNameCard(main.get(), zhugeLiang_, main.get());
        QCOMPARE(openCards(), 1);
        QCOMPARE(test::VisibleWindow<frmCard>()->card().name, QStringLiteral("诸葛亮"));
        QTest::keyClick(test::VisibleWindow<frmCard>(), Qt::Key_Escape);
        QCOMPARE(openCards(), 0);

        ShowNameCard(main.get(), zhangSan_, main.get());
        QCOMPARE(openCards(), 1);
        main.reset();
        QCOMPARE(openCards(), 0);
    }

private:
    // Used by the main windows the tests build; it lives as long as the test object.
    AppContext context_;
    // Made in init and reset in cleanup, once per test.
    std::unique_ptr<test::GuiEnvironment> env_;
    // The four cards are built once in initTestCase and then only read.
    NameCard zhangSan_;
    NameCard zhugeLiang_;
    NameCard suggested_;
    NameCard crowded_;
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(CardTest)
#include "test_card.moc"
