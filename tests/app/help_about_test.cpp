// The Help menu and the About box: the manual, the web site, the support mail and "OK".
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/path_text.h"
#include "app/web_addresses.h"
#include "window_test_support.h"

using namespace testing_support;

// Triggers the menu entries and the links of the About box and reads from actions_ which addresses
// the window asked to open, in order. init() empties that record and builds a new window for each
// test, so the counts start at zero.
class TestHelpAbout : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::unique_ptr<Windows> w_;
    CountingActions actions_;

    CountingForm1& main() { return w_->main(); }
    // Looks in the About box and not in the main window, and gives null if no link has that name.
    app::LinkLabel* link(const char* name) { return w_->all.FormAbout->findChild<app::LinkLabel*>(name); }

private slots:
    void init()
    {
        actions_ = CountingActions();
        w_ = std::make_unique<Windows>(folder_);
        // Set before anything is triggered, so each request to open an address is recorded in
        // actions_.
        main().SetExternalActions(&actions_);
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }
    void cleanup() { w_.reset(); }

    void openHelpFileOpensTheManualBesideTheProgram()
    {
        w_->find<QAction>("OpenHelpFile1")->trigger();
        QCOMPARE(actions_.links.size(), std::size_t(1));
        QCOMPARE(actions_.links[0], QUrl::fromLocalFile(QString::fromStdString(folder_.Slashed()) + "help/index.html"));
        QVERIFY(actions_.links[0].isLocalFile());
    }

    // A copy of the program in a folder named in an old code page ("café" in Latin-1).
    void aProgramFolderWhoseNameIsNotUtf8OpensItsOwnManual()
    {
#ifdef _WIN32
        QSKIP("Windows names files in UTF-16: every name has its UTF-8 form");
#endif
        // The path is kept as bytes in a std::string. The escape ends at the slash, so E9 stays a
        // single byte that is not valid UTF-8.
        const std::string appFolder = folder_.Slashed() + "caf\xe9/";
        std::filesystem::create_directories(appFolder);
        // A second set of windows, made on the renamed folder and separate from w_. It reports to
        // the same actions_, which is still empty, so the one link found below is its own.
        app::AppWindows windows = app::CreateAppWindows([&] { return std::make_unique<CountingForm1>(appFolder); });
        windows.Form1->SetExternalActions(&actions_);
        windows.Form1->findChild<QAction*>("OpenHelpFile1")->trigger();
        QCOMPARE(actions_.links.size(), std::size_t(1));
        // Turned back into bytes for the comparison, as a QString would lose the E9. An address
        // that gives no path is an empty optional and fails as well.
        QCOMPARE(app::PathOfUrl(actions_.links[0]), std::optional<std::string>(appFolder + "help/index.html"));
    }

    void bothWebSiteEntriesOpenTheSameAddressAndSupportOpensAMail()
    {
        QVERIFY(QUrl(app::WebSiteAddress).isValid());
        QVERIFY(!QString(app::SupportMailAddress).isEmpty());
        // The order of the three requests matters: the menu entry and Label2 must give links 0 and
        // 1 with the same address, and Label3 gives the mail as link 2.
        w_->find<QAction>("VisitOurWebsite1")->trigger();
        QTest::mouseClick(link("Label2"), Qt::LeftButton);
        QTest::mouseClick(link("Label3"), Qt::LeftButton);
        QCOMPARE(actions_.links.size(), std::size_t(3));
        QCOMPARE(actions_.links[0], QUrl(app::WebSiteAddress));
        QCOMPARE(actions_.links[1], QUrl(app::WebSiteAddress));
        QCOMPARE(actions_.links[2], QUrl(QString("mailto:") + app::SupportMailAddress));
        QCOMPARE(actions_.links[2].scheme(), QString("mailto"));
    }

    void aboutBoxContentAndOkReturnsToTheMainWindow()
    {
        app::TFormAbout* about = w_->all.FormAbout;
        // Queued before the entry is triggered, because trigger() does not return while the box is
        // open. The checks then run inside the event loop of the box, and the click on OK comes
        // last since it ends that loop.
        QTimer::singleShot(0, [&] {
            QVERIFY(about->isVisible());
            QVERIFY(about->isModal());
            QCOMPARE(about->windowTitle(), QString("About"));
            auto* title = about->findChild<QLabel*>("Label1");
            QCOMPARE(title->text(), QString("Reelvane (Version 2.0)"));
            QVERIFY(title->font().bold());
            QVERIFY(!about->findChild<QLabel*>("Image1")->pixmap().isNull());
            QCOMPARE(link("Label2")->text(), QString("Visit Tovanti Website  for More Softwares "));
            QCOMPARE(link("Label3")->text(), QString("Contact Support Department"));
            for (app::LinkLabel* label : {link("Label2"), link("Label3")}) {
                QVERIFY(label->font().underline());
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
                QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            }
            int lines = 0;
            // QLabel is a QFrame too, so the search also finds the labels. Shape and shadow pick
            // out the two dividing lines.
            for (QFrame* frame : about->findChildren<QFrame*>())
                if (frame->frameShape() == QFrame::HLine && frame->frameShadow() == QFrame::Sunken) ++lines;
            QCOMPARE(lines, 2);
            auto* ok = about->findChild<QPushButton*>("SpeedButton1");
            QCOMPARE(ok->text(), QString("OK"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        w_->find<QAction>("About1")->trigger();  // modal: returns when the box closes
        QVERIFY(!about->isVisible());
        // Opening the box and leaving it with OK must not open an address.
        QVERIFY(actions_.links.empty());
    }

    // Return on a link must act like a click, and exactly once, so that the links can be used
    // without a mouse.
    void linksOpenFromTheKeyboard()
    {
        link("Label3")->setFocus();
        QTest::keyClick(link("Label3"), Qt::Key_Return);
        QCOMPARE(actions_.links.size(), std::size_t(1));
    }
};

// Makes main() with the application object the widgets need. The class is declared in a .cpp file,
// so the moc output has to be included after it.
QTEST_MAIN(TestHelpAbout)
#include "help_about_test.moc"
