// The power-off countdown after a batch: the warning, the ticks, "Do Not Turn Off" and the end at 30.
#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/power_off_countdown.h"
#include "window_test_support.h"

using namespace testing_support;

// Most tests call the timer's handler directly and so count seconds without waiting for them;
// theRealTimerDrivesTheCount covers the link from the timer to the handler.
class TestShutdown : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::unique_ptr<Windows> w_;
    CountingActions actions_;

    CountingForm1& main() { return w_->main(); }
    app::TForm3& warning() { return *w_->all.Form3; }
    void tick(int times)
    {
        // The real one-second timer is running too, but it can only fire when events are
        // processed, so this loop adds exactly the given number of ticks.
        for (int i = 0; i < times; ++i) main().TimerShutdown2Timer();
    }

private slots:
    void init()
    {
        // Clears the counts and the refused power-off that an earlier test may have left.
        actions_ = CountingActions();
        w_ = std::make_unique<Windows>(folder_);
        main().SetExternalActions(&actions_);
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }
    // The windows hold the address of actions_, which is declared after w_ and would be destroyed
    // first. Resetting them here ends that use in time.
    void cleanup() { w_.reset(); }

    void warningWindowAtStartUp()
    {
        QCOMPARE(warning().windowTitle(), QString("Warning"));
        QVERIFY(warning().windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!warning().isModal());
        QStringList texts;
        for (QLabel* label : warning().findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains("Your PC will be turned off in 30 seconds"));
        // The label already reads 1 before any count, while SecondsCounted() is 0 after a start.
        // The two agree from the first tick on.
        QCOMPARE(warning().Label2()->text(), QString("1"));
        QVERIFY(warning().Label2()->font().bold());
        QCOMPARE(warning().Label2()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(warning().SpeedButton1()->text(), QString("Do Not Turn Off"));
        QVERIFY(!main().TimerShutdown2()->isActive());
        QCOMPARE(main().TimerShutdown2()->interval(), 1000);
    }

    void startShowsTheWarningAndCountsTheSecondsUpToThePowerOff()
    {
        main().StartShutdownCountdown();
        QVERIFY(warning().isVisible());
        QVERIFY(main().Countdown().Pending());
        QCOMPARE(main().Countdown().SecondsCounted(), 0);
        QVERIFY(main().TimerShutdown2()->isActive());

        // One tick short of the end: the power-off must not have been requested yet.
        tick(29);
        QCOMPARE(warning().Label2()->text(), QString("29"));
        // Screen readers read the count, not a fixed name: a change of name is read out.
        QCOMPARE(QAccessible::queryAccessibleInterface(warning().Label2())->text(QAccessible::Name),
                 QString("Seconds counted: 29"));
        QCOMPARE(actions_.powerOffs, 0);

        // The 30th tick asks the program to end, then requests the power-off; the end comes even
        // when the request is refused.
        actions_.powerOffAccepted = false;
        // The last tick runs inside exec(), because asking the program to end has no effect before
        // the loop is running.
        QTimer::singleShot(0, [&] { tick(1); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // only if the end never came
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(warning().Label2()->text(), QString("30"));
        QCOMPARE(actions_.powerOffs, 1);
        QCOMPARE(main().saves, 0);  // ending this way does not save
    }

    void theRealTimerDrivesTheCount()
    {
        // Thirty ticks of 5 ms take about 150 ms, far below the ten-second limit that would return
        // 99.
        main().TimerShutdown2()->setInterval(5);  // the same handler, only faster
        main().StartShutdownCountdown();
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(main().Countdown().SecondsCounted(), 30);
        QCOMPARE(actions_.powerOffs, 1);
    }

    void closingTheWarningIsRefusedWhileCounting()
    {
        main().StartShutdownCountdown();
        tick(3);
        // Both ways of dismissing the warning are refused, the close request and the Escape key.
        // Only its button stops the count.
        QVERIFY(!warning().close());
        QTest::keyClick(&warning(), Qt::Key_Escape);
        QVERIFY(warning().isVisible());
        QVERIFY(!main().close());  // nor does the main window close
        QVERIFY(main().TimerShutdown2()->isActive());
    }

    void doNotTurnOffStopsTheCountAndAStartCountsFromOneAgain()
    {
        main().StartShutdownCountdown();
        tick(10);
        QTest::mouseClick(warning().SpeedButton1(), Qt::LeftButton);
        QVERIFY(!warning().isVisible());
        QVERIFY(!main().TimerShutdown2()->isActive());
        QVERIFY(!main().Countdown().Pending());
        // Stopping leaves the count at 10, in the object and on the label. It is the next start
        // that sets it back, so the tick after that gives 1 and not 11.
        QCOMPARE(main().Countdown().SecondsCounted(), 10);
        QCOMPARE(warning().Label2()->text(), QString("10"));
        QTest::qWait(50);
        QCOMPARE(actions_.powerOffs, 0);

        main().StartShutdownCountdown();
        QVERIFY(warning().isVisible());
        tick(1);
        QCOMPARE(warning().Label2()->text(), QString("1"));
        QTest::mouseClick(warning().SpeedButton1(), Qt::LeftButton);
        // With the countdown stopped the main window closes again, and it saves once.
        QVERIFY(main().close());
        QCOMPARE(main().saves, 1);
    }

    void theSessionsEndIsNeverHeldUpByTheCountdown()
    {
        main().StartShutdownCountdown();
        tick(5);
        // Agreeing to the session's end stops the timer and lifts the refusal to close, so both
        // windows close in the middle of a count. No power-off is requested, since the count
        // stopped at 5.
        main().AgreeToSessionEnd();
        QVERIFY(!main().TimerShutdown2()->isActive());
        QVERIFY(warning().close());
        QVERIFY(main().close());
        QCOMPARE(actions_.powerOffs, 0);
    }
};

QTEST_MAIN(TestShutdown)
#include "shutdown_test.moc"
