// "Preview" among the job list's commands: the real encoder's still of the selected row, framed as the
// settings will convert it, and its words; the rows it cannot show, and one encoder at a time.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "app/preview_window.h"
#include "window_test_support.h"

using namespace testing_support;

// Previews rows of the job list and reads the resulting words and picture from the preview window.
// The encoder named by the VTRANS environment variable is copied into the program folder, so sizes
// and pixels come from real conversions; the last test swaps in a scripted encoder that hangs, to
// count processes. Windows are built anew for each test, while the program folder is shared and
// outlives them. Most tests go through previewOf, which adds the row, selects it, triggers the
// command and waits for the words to settle.
class TestPreview : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::unique_ptr<Windows> w_;

    QAction* preview1()
    {
        for (QAction* action : w_->main().PopupListView1()->actions())
            if (action->objectName() == "Preview1") return action;
        return nullptr;
    }
    // Null as long as no preview window exists, which is why the waits test the pointer first.
    app::PreviewWindow* window() { return w_->main().findChild<app::PreviewWindow*>("PreviewWindow"); }
    bool chooseVideoSize(const QString& size)
    {
        auto* combo = w_->find<QComboBox>("ComboVideoSize");
        // A size that is not in the list gives index -1, which clears the selection, so the
        // comparison below returns false instead of leaving the old size unnoticed.
        combo->setCurrentIndex(combo->findText(size));
        return combo->currentText() == size;
    }

    // The words once the picture is taken, after the row of that source was chosen and previewed.
    QString previewOf(const QString& source, const char* videoSize)
    {
        w_->main().JobList().Append(source.toStdString(), {videoSize, "25", "00:00:02", "AVI", "", ""});
        // The command works on the selected row, and the row just appended is the last one. The
        // same source may be in the list several times.
        w_->find<QTableView>("ListView1")->selectRow(w_->main().JobList().RowCount() - 1);
        preview1()->trigger();
        // The QTRY macros leave with a plain return on failure, which does not compile in a method
        // that returns a QString; the lambda gives them a place to return from. A failure is
        // recorded, but this method runs on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window() && window()->isVisible(), 5000); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window()->Words() != "Taking a picture…", 30000); }();
        return window()->Words();
    }

private slots:
    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        // Has to be set before the first preview, as it names the program that is started.
        w_->main().State().encoderName =
            folder_.AddOwnCopy(qEnvironmentVariable("VTRANS").toStdString(), "vtransPreview");
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }
    void cleanup() { w_.reset(); }

    void thePopupOffersItWithItsKey()
    {
        QAction* action = preview1();
        QVERIFY(action);
        QCOMPARE(action->text(), QString("Preview"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // The main menu and the popup share one action, so its text and key cannot drift apart.
        QVERIFY(w_->main().findChild<QMenu*>("Jobs1")->actions().contains(action));
        // The key works from the job list, with the popup closed.
        w_->main().JobList().Append(Fixture("rv20_640x360.rm").toStdString(),
                                    {"640 x 360", "25", "00:00:02", "AVI", "", ""});
        auto* list = w_->find<QTableView>("ListView1");
        list->selectRow(0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(window() && window()->isVisible(), 5000);
    }

    void showsTheLetterboxedPictureAndItsWords()
    {
        QVERIFY(chooseVideoSize("320 x 240 (VGA)"));
        QCOMPARE(previewOf(Fixture("rv20_640x360.rm"), "640 x 360"), QString("320 x 240, letterboxed from 640 x 360"));
        const QImage shown = window()->Picture().toImage();
        QCOMPARE(shown.size(), QSize(320, 240));
        // Bars of 30 rows above and below the picture, as the conversion adds them.
        for (const int y : {2, 27, 212, 237}) QVERIFY2(qGray(shown.pixel(160, y)) < 20, qPrintable(QString::number(y)));
        // Two points, because one of them may be dark in the picture itself.
        QVERIFY(qGray(shown.pixel(160, 120)) > 20 || qGray(shown.pixel(80, 60)) > 20);

        // The same row at the source's own size, shown at its own shape.
        QVERIFY(chooseVideoSize("Original Video Size"));
        QCOMPARE(previewOf(Fixture("rv20_640x360.rm"), "640 x 360"), QString("640 x 360, the source's own size"));
        QCOMPARE(window()->Picture().size(), QSize(640, 360));
    }

    void growsWithinTheScreen()
    {
        QVERIFY(chooseVideoSize("320 x 240 (VGA)"));
        previewOf(Fixture("rv20_640x360.rm"), "640 x 360");
        // Left near the screen's right edge, the window grows with the next picture: all of it stays in view.
        const QRect room = window()->screen()->availableGeometry();
        // Puts the window's corner 80 pixels from the right and bottom edges, so that most of it
        // hangs off the screen until the next preview moves it.
        window()->move(room.right() - 80, room.bottom() - 80);
        previewOf(Fixture("rv20_640x360.rm"), "640 x 360");
        // The frame geometry includes the title bar and borders, so these must fit as well.
        QVERIFY2(room.contains(window()->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(window()->frameGeometry().x())
                                .arg(window()->frameGeometry().y())
                                .arg(window()->frameGeometry().width())
                                .arg(window()->frameGeometry().height())));
    }

    void rowsWithoutAPictureSayWhy()
    {
        QCOMPARE(previewOf(Fixture("audio_ac3.ra"), "0 x 0"), QString("This file has no picture, only sound."));
        QVERIFY(window()->Picture().isNull());
        // Begins with the RealMedia signature but has no valid content after it. What the encoder
        // says about it is its own wording, so just the start of the words is compared.
        folder_.Add("damaged.rm", QByteArray(".RMF") + QByteArray(4000, 'x'));
        const QString damaged = previewOf(folder_.FilePath("damaged.rm"), "320 x 240");
        QVERIFY2(damaged.startsWith("The encoder cannot take a picture of this file: "), qPrintable(damaged));
        QVERIFY(window()->Picture().isNull());
    }

    void oneEncoderAtATimeAndClosingEndsIt()
    {
        const std::string held = folder_.AddOwnCopy(SCRIPTED_ENCODER_PATH, "rvHeldPreview");
        w_->main().State().encoderName = held;
        // The script prints an input line and then stalls, so the process stays alive until
        // something ends it.
        folder_.Add("held.rm", "print Input #0, rm\nstall\n");
        w_->main().JobList().Append(folder_.FilePath("held.rm").toStdString(),
                                    {"320 x 240", "25", "00:00:02", "AVI", "", ""});
        w_->find<QTableView>("ListView1")->selectRow(0);
        preview1()->trigger();
        // The second trigger comes while the first preview is still waiting, and must not start
        // another process.
        preview1()->trigger();
        const std::string encoder = folder_.Slashed() + held;
        QTRY_COMPARE(ProcessesOf(encoder).size(), std::size_t(1));
        // Gives a second encoder time to appear; counting at once could miss one that is just
        // starting.
        QTest::qWait(300);
        QCOMPARE(ProcessesOf(encoder).size(), std::size_t(1));
        QCOMPARE(window()->Words(), QString("Taking a picture…"));
        window()->close();
        // The script never ends by itself, so an empty list means that closing the window ended
        // it.
        QTRY_VERIFY(ProcessesOf(encoder).empty());
    }
};

QTEST_MAIN(TestPreview)
#include "preview_test.moc"
