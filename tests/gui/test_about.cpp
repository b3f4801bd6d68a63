// The about box and the opening of web and mail addresses.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "core/data/appcontext.h"
#include "gui/kit/links.h"
#include "gui/shell/frmAbout.h"
#include "gui/shell/frmMain.h"
#include "gui/shell/windows.h"
#include "guienv.h"

using namespace veyra;

namespace {

// Stands in for the desktop: records what it was asked to open and the pointer shape
// at that moment, and answers as told.
struct Desktop {
    // Read by the opener at each call, so a test can set it after construction to make the opening
    // fail.
    bool succeeds = true;
    QList<QUrl> opened;
    QList<Qt::CursorShape> cursors;
    Desktop() {
        SetLinkOpener([this](const QUrl& url) {
            opened.append(url);
            // Records the override cursor's shape at the moment of the call, or the arrow when no
            // override is set, so a missing hourglass shows up as a wrong shape instead of a null
            // dereference.
            cursors.append(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                          : Qt::ArrowCursor);
            return succeeds;
        });
    }
    // The opener captures this object, so it is removed here; otherwise a later link in the same
    // run would call into a destroyed Desktop.
    ~Desktop() { SetLinkOpener(nullptr); }
};

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a fresh environment, and cleanup destroys it so the hooks and
    // settings file it installed are undone before the next one.
    void init() { env_ = std::make_unique<test::GuiEnvironment>(); }
    void cleanup() { env_.reset(); }

    void showsVersionAndStatement() {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("关于《Veyra》"));
        QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Ver5.3.0"));
        QVERIFY(about.findChild<QLabel*>("Label1")->text().isEmpty());
        const QString statement = about.findChild<QLabel*>("lblDisclaimer")->text();
        // The four points: copyright, no warranty, a tradition for reference, records stay local.
        for (const char* point : {"著作权", "担保", "只供参考", "自己的电脑上"}) {
            QVERIFY2(statement.contains(QString::fromUtf8(point)), point);
        }
        // The licences of what the program ships: its own, and the sources of its data.
        const QString licences = about.findChild<QPlainTextEdit*>("txtLicences")->toPlainText();
        for (const char* notice :
             {"Veyra 开发组", "chinese-poetry", "2016 JackeyGao", "jieba", "2012-2017 Sun Junyi",
              "Permission is hereby granted", "Unicode, Inc.", "OpenCC", "Apache License"}) {
            QVERIFY2(licences.contains(QString::fromUtf8(notice)), notice);
        }
        for (const char* picture : {"Picture1", "Picture2", "Picture3"}) {
            // Each of the three picture labels must have a pixmap loaded.
            QVERIFY2(!about.findChild<QLabel*>(picture)->pixmap().isNull(), picture);
        }
    }

    void linksOpenUnderTheHourglassThenClose_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("succeeds");
        // The last row repeats the home link with a failing opener, so the error path is checked
        // to close the box as well.
        QTest::newRow("home") << "lblLink"
                              << "https://veyra.example.org" << true;
        QTest::newRow("mirror") << "Label2"
                                << "https://mirror.veyra.example.org" << true;
        QTest::newRow("mail") << "lblMailTo"
                              << "mailto:support@veyra.example.org" << true;
        QTest::newRow("home fails") << "lblLink"
                                    << "https://veyra.example.org" << false;
    }
    void linksOpenUnderTheHourglassThenClose() {
        QFETCH(QString, label);
        QFETCH(QString, url);
        QFETCH(bool, succeeds);
        Desktop desktop;
        desktop.succeeds = succeeds;
        // Made on the heap with delete-on-close, so the QPointer can show the box deleting itself
        // after a link is clicked.
        auto* about = new frmAbout;
        about->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmAbout> guard(about);
        about->show();
        QTest::mouseClick(about->findChild<QPushButton*>(label), Qt::LeftButton);
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl(url)});
        // The opener saw the wait cursor while it ran, and the next check shows the override was
        // removed afterwards, also when opening failed.
        QCOMPARE(desktop.cursors.first(), Qt::WaitCursor);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Deletion after close is deferred to the event loop, so the check polls instead of
        // testing once.
        QTRY_VERIFY(guard.isNull());  // closed also when opening failed
        if (succeeds) {
            QVERIFY(env_->messages.texts().isEmpty());
        } else {
            // On failure the recorded message carries the address, and its title names the method
            // that failed.
            QCOMPARE(env_->messages.last(),
                     QStringLiteral("Error Opening Link to %1\n\n0").arg(url));
            QCOMPARE(env_->messages.titles().last(), QStringLiteral("frmAbout::ExecuteLink"));
        }
    }

    void onlyWebAndMailAddressesAreOpened() {
        Desktop desktop;
        for (const char* link :
             {"file:///etc/passwd", "javascript:alert(1)", "ftp://veyra.example.org", "notaurl"}) {
            // Each address outside the web and mail schemes is refused by OpenLink itself.
            QVERIFY2(!OpenLink(QString::fromLatin1(link)), link);
        }
        // None reached the opener, yet each produced one message: four links, four messages.
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(env_->messages.texts().size(), 4);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void mainWindowOpensHomePageAndAbout() {
        Desktop desktop;
        frmMain main(context_);
        RegisterWindows(main);
        // The home page menu item goes through the same link opener, so the Desktop records the
        // home address.
        main.findChild<QAction*>("MNUZHUYE")->trigger();
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl(QString::fromLatin1(kHomePage))});
        main.findChild<QAction*>("MNUGy")->trigger();
        // The about menu item opens the window registered under WindowKey::About; it is shown
        // without being modal.
        QPointer<QWidget> about = main.openWindow(WindowKey::About);
        QVERIFY(about && about->isVisible() && !about->isModal());
        about->close();
        QTRY_VERIFY(about.isNull());
    }

private:
    // One context serves every test function of this object; only the environment is renewed
    // between them.
    AppContext context_;
    std::unique_ptr<test::GuiEnvironment> env_;
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
