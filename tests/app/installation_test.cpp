// What an installed program shows of itself: its icon on every window and the install report.
#include <QTest>
#include <sstream>

#include "app/install_report.h"
#include "core/settings_place.h"
#include "window_test_support.h"

using namespace testing_support;

// Runs two tests against program folders set up on the spot. One asks the icons of the main window
// and four other windows for eight sizes each; the other sends the install report to a string
// stream and compares its whole text and the returned status. The report test is data driven:
// installReport_data fills the rows that installReport fetches, and a row's three flags decide
// what goes into its folder before the report is made.
class TestInstallation : public QObject {
    Q_OBJECT

private slots:
    void everyWindowCarriesTheProgramIconInEverySize()
    {
        ProgramFolder folder;
        Windows w(folder);
        const QList<QWidget*> windows = {&w.main(), w.all.FormAnalyzingSplash, w.all.FormAbout, w.all.Form3,
                                         w.all.Form4};
        for (QWidget* window : windows) {
            const QList<QSize> sizes = window->windowIcon().availableSizes();
            for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
                QVERIFY2(sizes.contains(QSize(side, side)),
                         qPrintable(window->objectName() + " " + QString::number(side)));
        }
    }

    void installReport_data()
    {
        QTest::addColumn<bool>("encoder");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("installed");
        QTest::newRow("complete") << true << true << false;
        QTest::newRow("no encoder") << false << true << false;
        QTest::newRow("no manual") << true << false << false;
        QTest::newRow("installed") << true << true << true;
    }

    void installReport()
    {
        QFETCH(bool, encoder);
        QFETCH(bool, manual);
        QFETCH(bool, installed);
        ProgramFolder folder;
        if (installed) folder.Add(core::InstallMarkerName, "");
        // The required files go in all together or not at all, which is why one flag can give the
        // expected state for every Encoder line below.
        if (encoder) folder.AddRequiredFiles();
        if (manual) {
            QDir(QString::fromStdString(folder.Slashed())).mkdir("help");
            folder.Add("help/index.html", "<html></html>");
        }
        std::ostringstream out;
        const int status = app::ReportInstallation(folder.Slashed(), out);

        const std::string at = folder.Slashed();
        const auto state = [](bool found) { return found ? std::string(" (found)") : std::string(" (missing)"); };
        // The test's program folder can be written; only the install marker sends the settings away.
        const std::string settings = installed ? qEnvironmentVariable(UserSettingsVariable).toStdString() +
                "/Reelvane/vevazu.ini (the user's folder: an installed copy)"
                                               : at + "vevazu.ini (beside the program: its folder can be written)";
        std::string required;
        for (const std::string& name : platform::RequiredFiles())
            required += "Encoder: " + at + name + state(encoder) + "\n";
        // The text is compared as a whole, so a missing, extra or reordered line fails the test
        // just as a wrong state does.
        QCOMPARE(out.str(),
                 "Reelvane " REELVANE_VERSION "\n"
                 "Program folder: " +
                     at + "\n" + required + "Manual: " + at + "help/index.html" + state(manual) +
                     "\n"
                     "Settings file: " +
                     settings + "\n");
        // Either part missing gives 1. The row "installed" expects 0 like "complete", since the
        // marker changes where the settings go and not whether the program is complete.
        QCOMPARE(status, encoder && manual ? 0 : 1);
    }
};

QTEST_MAIN(TestInstallation)
#include "installation_test.moc"
