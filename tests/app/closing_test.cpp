// Closing the main window, and "Exit", which ends the program without saving.
#include <QTest>
#include <QTimer>

#include "window_test_support.h"

using namespace testing_support;

// Checks when the main window may close, whether closing saves, and how the program ends. Each
// test builds its own program folder and windows, then reads the window's save count, which tells
// a close that went through from a refused one or from "Exit". The first two tests call close()
// directly; the last two run the real event loop and judge by its exit code.
class TestClosing : public QObject {
    Q_OBJECT

private slots:
    void closeIsRefusedWhileWorkRuns_data()
    {
        QTest::addColumn<bool>("conversionRunning");
        QTest::addColumn<bool>("shutdownPending");
        QTest::newRow("conversion running") << true << false;
        QTest::newRow("shutdown countdown") << false << true;
        QTest::newRow("both") << true << true;
    }
    void closeIsRefusedWhileWorkRuns()
    {
        QFETCH(bool, conversionRunning);
        QFETCH(bool, shutdownPending);
        ProgramFolder folder;
        Windows w(folder);
        w.main().show();
        // Filled only in the rows that convert; declared after the windows it uses, so it is
        // destroyed before them.
        std::optional<RunningBatch> batch;
        if (conversionRunning) {
            batch.emplace(w, folder);
            QVERIFY(batch->Running());
        }
        if (shutdownPending) w.main().StartShutdownCountdown();

        QVERIFY(!w.main().close());
        QVERIFY(w.main().isVisible());
        QCOMPARE(w.main().saves, 0);

        if (batch) batch->LetGo();
        // Nothing here calls off the countdown, so in the rows that start one this agreement is
        // what lets the same window close, with exactly one save.
        w.main().AgreeToSessionEnd();
        QVERIFY(w.main().close());
        QCOMPARE(w.main().saves, 1);
    }

    void closingWhenIdleSavesTheSettings()
    {
        ProgramFolder folder;
        Windows w(folder);
        w.main().show();
        QVERIFY(w.main().close());
        QVERIFY(!w.main().isVisible());
        QCOMPARE(w.main().saves, 1);
    }

    void closingTheMainWindowEndsTheProgramWhileTheOptionsWindowIsOpen()
    {
        ProgramFolder folder;
        Windows w(folder);
        w.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
        w.find<QAction>("SetGeneralOptions1")->trigger();
        QVERIFY(w.all.Form4->isVisible());
        QVERIFY(!w.all.Form4->isModal());
        // Queued before exec() so that the close happens inside the running loop; exec() blocks
        // until something ends it.
        QTimer::singleShot(0, [&] { w.main().close(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // only if the program kept running
        // 0 means the close ended the loop with the options window still open; the fallback
        // timer's 99 would fail here instead of hanging the test.
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(w.main().saves, 1);
    }

    void exitEndsTheProgramWithoutSaving()
    {
        ProgramFolder folder;
        Windows w(folder);
        w.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.main()));
        QTimer::singleShot(0, [&] { w.find<QAction>("Exit1")->trigger(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // only if Exit did nothing
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(w.main().saves, 0);
        QVERIFY(w.main().isVisible());  // no close went through the window
    }
};

QTEST_MAIN(TestClosing)
#include "closing_test.moc"
