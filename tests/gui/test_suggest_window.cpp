// The "智能起名" window as a user works it: a surname, the ranked table, options that rerun
// it, the filter, the analysis of a double-clicked name, favourites and the CSV export.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "core/data/appcontext.h"
#include "core/data/programfolder.h"
#include "core/records/records.h"
#include "gui/card/frmCard.h"
#include "gui/kit/speech.h"
#include "gui/naming/frmZnBj.h"
#include "gui/naming/frmZnQm.h"
#include "gui/naming/suggestionmodel.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

class SuggestWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiEnvironment> env_;
    AppContext context_;
    std::unique_ptr<frmMain> main_;

    frmZnQm* open() {
        main_->findChild<QAbstractButton*>(QStringLiteral("FlatBttn_15"))->click();
        auto* w = qobject_cast<frmZnQm*>(main_->openWindow(WindowKey::Suggestions));
        if (!w)
            qFatal("the suggestion window did not open");
        return w;
    }

    // Runs the search (or waits for the rerun an option started) to its end.
    static bool waitForNames(frmZnQm* w, bool click = true) {
        QSignalSpy shown(w, &frmZnQm::suggestionsShown);
        if (click)
            QTest::mouseClick(child<QPushButton>(w, "cmdZnQm"), Qt::LeftButton);
        return shown.count() > 0 || shown.wait(10000);
    }

    static QStringList column(frmZnQm* w, int column) {
        auto* table = child<QTableView>(w, "lvZnMing");
        QStringList out;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            out.append(table->model()->index(r, column).data().toString());
        return out;
    }

private slots:
    void init() {
        env_ = std::make_unique<test::GuiEnvironment>(true);
        main_ = test::StartMainWindow(context_);
    }

    void cleanup() {
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void namesAreRankedAndOptionsRerun() {
        frmZnQm* w = open();
        child<QLineEdit>(w, "txtZnXing")->setText(QStringLiteral("张"));
        QVERIFY(waitForNames(w));
        const QStringList names = column(w, SuggestionModel::kName);
        QVERIFY(names.size() > 100 && names.size() <= 300);
        QVERIFY(names.first().startsWith(QStringLiteral("张")));
        const QStringList scores = column(w, SuggestionModel::kScore);
        for (int i = 1; i < scores.size(); ++i)
            QVERIFY(scores[i - 1].toInt() >= scores[i].toInt());
        QVERIFY(!child<QTextEdit>(w, "txtZnXx")->toPlainText().isEmpty());

        // A fixed character reruns the search by itself.
        QSignalSpy shown(w, &frmZnQm::suggestionsShown);
        child<QLineEdit>(w, "txtZnZb")->setText(QStringLiteral("思"));
        QVERIFY(shown.wait(10000));
        for (const QString& name : column(w, SuggestionModel::kName))
            QCOMPARE(name.mid(1, 1), QStringLiteral("思"));

        // The filter keeps the rows with the typed text, also by toneless pinyin (a meaning
        // may hold a reading too).
        child<QLineEdit>(w, "txtZnSx")->setText(QStringLiteral("yu"));
        const QStringList pinyin = column(w, SuggestionModel::kPinyin);
        const QStringList meanings = column(w, SuggestionModel::kMeaning);
        QVERIFY(!pinyin.isEmpty());
        for (int i = 0; i < pinyin.size(); ++i)
            QVERIFY2(pinyin[i].contains(QStringLiteral("y")) ||
                         meanings[i].contains(QStringLiteral("yu")),
                     qPrintable(pinyin[i]));
        // A name that is not listed says why.
        child<QLineEdit>(w, "txtZnSx")->setText(QStringLiteral("思死"));
        QVERIFY(child<QTextEdit>(w, "txtZnXx")->toPlainText().contains(QStringLiteral("未列出")));
    }

    void doubleClickAnalysesAndFavouritesAndExportWork() {
        frmZnQm* w = open();
        child<QLineEdit>(w, "txtZnXing")->setText(QStringLiteral("王"));
        QVERIFY(waitForNames(w));
        auto* table = child<QTableView>(w, "lvZnMing");
        const QString name = table->model()->index(0, SuggestionModel::kName).data().toString();
        table->setCurrentIndex(table->model()->index(0, 0));
        w->analyseCurrent();
        QVERIFY(main_->txtmain()->toPlainText().contains(name));

        // The card carries the name's score and its three parts.
        QTest::mouseClick(child<QPushButton>(w, "cmdZnMp"), Qt::LeftButton);
        frmCard* card = test::VisibleWindow<frmCard>();
        QVERIFY(card != nullptr);
        QCOMPARE(card->card().name, name);
        QVERIFY(card->card().score.has_value());
        QCOMPARE(card->card().score->points,
                 table->model()->index(0, SuggestionModel::kScore).data().toInt());
        QCOMPARE(card->card().score->parts.size(), std::size_t{3});
        card->close();

        QTest::mouseClick(child<QPushButton>(w, "cmdZnSc"), Qt::LeftButton);
        const QList<FavouriteName> favourites = ReadFavourites(context_);
        QCOMPARE(favourites.size(), 1);
        QCOMPARE(favourites[0].surname + favourites[0].given, name);
        QCOMPARE(child<QTableWidget>(w, "lvZnSc")->rowCount(), 1);
        QCOMPARE(table->model()->index(0, SuggestionModel::kFavourite).data().toString(),
                 QStringLiteral("★"));

        const QString csv = env_->file(QStringLiteral("names.csv"));
        SetNextFileName(csv);
        QTest::mouseClick(child<QPushButton>(w, "cmdZnDc"), Qt::LeftButton);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes.count("\r\n"), table->model()->rowCount() + 1);
        QVERIFY(bytes.contains(name.toUtf8()));
    }

    // By keyboard alone: the table lets Tab go on to the buttons, Enter analyses the chosen
    // row and the analysis shows in the window; two favourites compare side by side; the
    // window fits a 1024×768 screen.
    void keyboardAnalysisComparisonAndSmallScreen() {
        frmZnQm* w = open();
        QVERIFY(w->minimumSizeHint().width() <= 1000 && w->minimumSizeHint().height() <= 700);
        QVERIFY(w->width() <= 1000 && w->height() <= 700);
        child<QLineEdit>(w, "txtZnXing")->setText(QStringLiteral("张"));
        QVERIFY(waitForNames(w));
        auto* table = child<QTableView>(w, "lvZnMing");
        QVERIFY(!table->tabKeyNavigation());
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        const QString third = table->model()->index(2, SuggestionModel::kName).data().toString();
        QTest::keyClick(table, Qt::Key_Return);
        const QString analysis = child<QTextEdit>(w, "txtZnFx")->toPlainText();
        QVERIFY2(analysis.contains(third), qPrintable(analysis.left(80)));
        QVERIFY(main_->txtmain()->toPlainText().contains(third));

        for (int r = 0; r < 2; ++r) {
            table->setCurrentIndex(table->model()->index(r, 0));
            w->toggleFavourite();
        }
        auto* favourites = child<QTableWidget>(w, "lvZnSc");
        QCOMPARE(favourites->rowCount(), 2);
        favourites->selectAll();
        QTest::mouseClick(child<QPushButton>(w, "cmdZnBj"), Qt::LeftButton);
        frmZnBj* compared = test::VisibleWindow<frmZnBj>();
        QVERIFY(compared != nullptr);
        auto* compare = child<QTableWidget>(compared, "lvZnBj");
        QCOMPARE(compare->columnCount(), 2);
        QVERIFY(compare->rowCount() >= 10);
        QVERIFY(env_->messages.texts().isEmpty());
        compared->close();
    }

    // A record file that cannot be read is said to be so, once, and never filled over; the
    // favourites list stays empty rather than pretending there are none.
    void damagedFavouritesAreReported() {
        QFile broken(NamesavePath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        frmZnQm* w = open();
        QCOMPARE(env_->messages.texts().size(), 1);
        QVERIFY(env_->messages.last().startsWith(QStringLiteral("保存的姓名记录没能全部读出")));
        QVERIFY(env_->messages.last().contains(NamesavePath()));
        QCOMPARE(child<QTableWidget>(w, "lvZnSc")->rowCount(), 0);
        QCOMPARE(QFileInfo(NamesavePath()).size(), 4096);
    }

    // "读一读" reads tone-numbered pinyin with the Mandarin pinyin voice: a name is heard,
    // and its tones are its own (the same syllable in two tones sounds different).
    void speechReadsTheTones() {
        const SpokenName level = SynthesizePinyin(QStringLiteral("zhang1 ya3 qing2"));
        QVERIFY2(level.ok(), qPrintable(level.message));
        QVERIFY(level.sampleRate > 0);
        QVERIFY(level.samples.size() > static_cast<std::size_t>(level.sampleRate / 2));
        const SpokenName falling = SynthesizePinyin(QStringLiteral("zhang4 ya3 qing2"));
        QVERIFY(falling.ok());
        QVERIFY(falling.samples != level.samples);
    }

    void badSurnameGetsAMessage() {
        frmZnQm* w = open();
        child<QLineEdit>(w, "txtZnXing")->setText(QString());
        QVERIFY(waitForNames(w));
        QCOMPARE(env_->messages.texts().size(), 1);
        QCOMPARE(column(w, SuggestionModel::kName).size(), 0);
    }
};

QTEST_MAIN(SuggestWindowTest)
#include "test_suggest_window.moc"
