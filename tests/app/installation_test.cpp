// What an installed program shows of itself: its icon on every window and the install report.
#include <QTest>
#include <sstream>

#include "app/install_report.h"
#include "window_test_support.h"

using namespace testing_support;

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
                QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(window->objectName() + " " + QString::number(side)));
        }
    }

    void installReport_data()
    {
        QTest::addColumn<bool>("encoder");
        QTest::addColumn<bool>("manual");
        QTest::newRow("complete") << true << true;
        QTest::newRow("no encoder") << false << true;
        QTest::newRow("no manual") << true << false;
    }

    void installReport()
    {
        QFETCH(bool, encoder);
        QFETCH(bool, manual);
        ProgramFolder folder;
        if (encoder) folder.Add("vtrans", "");
        if (manual) {
            QDir(QString::fromStdString(folder.Slashed())).mkdir("help");
            folder.Add("help/index.html", "<html></html>");
        }
        Windows w(folder);
        std::ostringstream out;
        const int status = app::ReportInstallation(w.main(), out);

        const std::string at = folder.Slashed();
        const auto state = [](bool found) { return found ? std::string(" (found)") : std::string(" (missing)"); };
        QCOMPARE(out.str(), "Reelvane " REELVANE_VERSION "\n"
                            "Program folder: " + at + "\n"
                            "Encoder: " + at + "vtrans" + state(encoder) + "\n"
                            "Manual: " + at + "help/index.html" + state(manual) + "\n"
                            "Settings file: " + at + "vevazu.ini\n");
        QCOMPARE(status, encoder && manual ? 0 : 1);
    }
};

QTEST_MAIN(TestInstallation)
#include "installation_test.moc"
