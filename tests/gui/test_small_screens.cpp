// Every window on a small screen and by keyboard: each window fits a 1024×768 screen; the
// main and analysis windows stay usable on 1366×768 at scale 2 (683×384 logical pixels);
// Esc closes each window. The screen is set by the environment variable VEYRA_TEST_SCREEN
// ("1024x768" when unset) before the application starts; the scale by QT_SCALE_FACTOR.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "core/data/appcontext.h"
#include "gui/card/frmCard.h"
#include "gui/kit/FrmXSzy.h"
#include "gui/naming/frmN1.h"
#include "gui/naming/frmQm.h"
#include "gui/shell/application.h"
#include "gui/shell/frmMain.h"
#include "guienv.h"
#include "mainwindowtest.h"

using namespace veyra;
using test::child;

namespace {

// Room a window manager's frame takes around a window (openbox: borders and title bar).
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 32;

// The windows the main window registers, each checked on its own.
const WindowKey kRegistered[] = {
    WindowKey::NameEntry,
    WindowKey::Analysis,
    WindowKey::Business,
    WindowKey::Number81,
    WindowKey::ThreeTalent,
    WindowKey::Pairing,
    WindowKey::CharacterLookup,
    WindowKey::CharacterEditor,
    WindowKey::Idioms,
    WindowKey::Knowledge,
    WindowKey::Find,
    WindowKey::About,
    WindowKey::Help,
};

}  // namespace

class SmallScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiEnvironment> env_;
    AppContext context_;
    std::unique_ptr<frmMain> main_;

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Whether the screen is the small one of scale 2 (only the main and analysis windows
    // are asked to fit it).
    static bool scaledScreen() { return screenArea().height() < 600; }

    // The window with its frame fits the screen, at its size and at its smallest.
    static bool fits(QWidget* window, QString* why) {
        const QSize room = screenArea().size() - QSize(kFrameWidth, kFrameHeight);
        const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
        *why = QStringLiteral("%1: size %2×%3, smallest %4×%5, room %6×%7")
                   .arg(window->objectName())
                   .arg(window->width())
                   .arg(window->height())
                   .arg(smallest.width())
                   .arg(smallest.height())
                   .arg(room.width())
                   .arg(room.height());
        return window->width() <= room.width() && window->height() <= room.height() &&
               smallest.width() <= room.width() && smallest.height() <= room.height() &&
               screenArea().contains(window->geometry());
    }

    // Esc on the window's focus control closes the window.
    static bool closesOnEscape(QWidget* window) {
        QPointer<QWidget> w = window;
        w->activateWindow();
        QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::qWait(10);
        return w.isNull() || !w->isVisible();
    }

    QWidget* open(WindowKey key) { return test::OpenWindow(*main_, key); }

    frmQm* startNaming() {
        auto* entry = qobject_cast<frmN1*>(open(WindowKey::NameEntry));
        child<QLineEdit>(entry, "txtXing")->setText(QStringLiteral("张"));
        child<QRadioButton>(entry, "opNameDff")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(entry, "Command1"), Qt::LeftButton);
        return entry->namingWindow();
    }

private slots:
    void init() {
        env_ = std::make_unique<test::GuiEnvironment>(true);
        main_ = test::StartMainWindow(context_);
        QTest::qWait(20);  // the main window's first placement
    }

    void cleanup() {
        test::EndMainWindow(main_, context_);
        env_.reset();
    }

    void mainWindowFitsAndKeepsItsDocument() {
        QString why;
        QVERIFY2(fits(main_.get(), &why), qPrintable(why));
        QVERIFY(main_->txtmain()->isVisible());
        QVERIFY(main_->txtmain()->width() >= 200 && main_->txtmain()->height() >= 120);
        // Every panel button can be reached: the panel scrolls where it does not fit.
        auto* scroll = main_->findChild<QScrollArea*>(QStringLiteral("sidePanelScroll"));
        QVERIFY(scroll);
        for (QAbstractButton* b : main_->findChildren<QAbstractButton*>(
                 QRegularExpression(QStringLiteral("^FlatBttn_")))) {
            scroll->ensureWidgetVisible(b, 0, 0);
            const QRect shown(b->mapTo(scroll->viewport(), QPoint()), b->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(b->objectName()));
        }
    }

    void analysisWindowFitsWithItsButtonsInView() {
        QWidget* w = open(WindowKey::Analysis);
        QString why;
        QVERIFY2(fits(w, &why), qPrintable(why));
        for (const char* name : {"Command2", "Command1", "cmdMp"}) {
            auto* button = child<QPushButton>(w, name);
            const QRect shown(button->mapTo(w, QPoint()), button->size());
            QVERIFY2(button->isVisible() && w->rect().contains(shown), name);
        }
        QVERIFY(child<QLineEdit>(w, "TxtXingM")->isVisible());
        QVERIFY(closesOnEscape(w));
    }

    void everyWindowFitsAndClosesOnEscape() {
        if (scaledScreen()) {
            QSKIP("the other windows are asked to fit 1024×768 at scale 1");
        }
        for (const WindowKey key : kRegistered) {
            QWidget* w = open(key);
            QString why;
            QVERIFY2(fits(w, &why), qPrintable(why));
            QVERIFY2(closesOnEscape(w), WindowObjectName(key));
            QTRY_VERIFY2(main_->isEnabled(), WindowObjectName(key));
        }
    }

    void namingWindowsFitAndCloseOnEscape() {
        if (scaledScreen()) {
            QSKIP("the other windows are asked to fit 1024×768 at scale 1");
        }
        QPointer<frmQm> naming = startNaming();
        QVERIFY(naming);
        QString why;
        QVERIFY2(fits(naming, &why), qPrintable(why));
        // The positioning windows and the meaning window.
        for (const char* item : {"MNUPYDW", "MNUONE", "MNUTWO"}) {
            child<QAction>(naming, item)->trigger();
            QWidget* position = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->parentWidget() == naming) {
                    position = top;
                }
            }
            QVERIFY2(position, item);
            QVERIFY2(fits(position, &why), qPrintable(why));
            QVERIFY2(closesOnEscape(position), item);
        }
        child<QCheckBox>(naming, "CheckZy")->setChecked(true);
        auto* meaning = naming->findChild<FrmXSzy*>();
        QVERIFY(meaning && meaning->isVisible());
        QVERIFY2(fits(meaning, &why), qPrintable(why));
        QVERIFY(closesOnEscape(meaning));
        QVERIFY(!child<QCheckBox>(naming, "CheckZy")->isChecked());
        QVERIFY(closesOnEscape(naming));
        QTRY_VERIFY(naming.isNull());
    }

    void cardWindowFitsAndClosesOnEscape() {
        if (scaledScreen()) {
            QSKIP("the other windows are asked to fit 1024×768 at scale 1");
        }
        QWidget* analysis = open(WindowKey::Analysis);
        child<QLineEdit>(analysis, "TxtXingM")->setText(QStringLiteral("张三"));
        QTest::mouseClick(child<QPushButton>(analysis, "cmdMp"), Qt::LeftButton);
        frmCard* card = test::VisibleWindow<frmCard>();
        QVERIFY(card);
        QString why;
        QVERIFY2(fits(card, &why), qPrintable(why));
        QVERIFY(closesOnEscape(card));
    }
};

int main(int argc, char* argv[]) {
    // A screen of the size asked for, before the application starts.
    const QByteArray size = qEnvironmentVariable("VEYRA_TEST_SCREEN", "1024x768").toLatin1();
    const QList<QByteArray> wh = size.split('x');
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (wh.size() != 2 || !file.open(QIODevice::WriteOnly)) {
        return 2;
    }
    file.write(QByteArray(R"({"screens":[{"name":"test","x":0,"y":0,"width":)") + wh[0] +
               R"(,"height":)" + wh[1] + R"(,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    VeyraApplication app(argc, argv);
    SmallScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_small_screens.moc"
