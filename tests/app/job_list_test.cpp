// The job list's operations through the buttons and the popup menu, and locking the controls.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <map>

#include "core/job_list.h"
#include "window_test_support.h"

using namespace testing_support;

namespace {
// Records the text each cell of the list is drawn with, as the style would cut it to the cell.
class DrawnTexts : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Elements other than item cells, such as the frame or the header, go straight to the base
        // style. The cast gives null when the option is of another type, so both checks come
        // before the item is read.
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && element == CE_ItemViewItem) {
            // The text rectangle leaves out the tick box, so a cell in column 0 has less room for
            // text than its full width.
            const QRect textRect = subElementRect(SE_ItemViewItemText, item, widget);
            // Painted text cannot be read back from the screen, so the cut is worked out again
            // from the item's own font and elide mode. A text rectangle 200 pixels wide gives a
            // cut at 192. Painting a cell again replaces its earlier entry.
            drawn[{item->index.row(), item->index.column()}] =
                item->fontMetrics.elidedText(item->text, item->textElideMode, textRect.width() - 8);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because the style draws through a const method, which still has to record here.
    mutable std::map<std::pair<int, int>, QString> drawn;
};
}  // namespace

// Every test starts from a new window with three checked rows and works it through its widgets.
// Results are read back partly from the view, as the user sees them, and partly from the job list
// behind it, so a test also notices when the two disagree.
class TestJobList : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    // Emptied after each test, so the windows are gone before the prompt and the dialogs they were
    // given. Those are declared later and would otherwise be destroyed first.
    std::unique_ptr<Windows> w_;
    fakes::FakePrompt prompt_;  // "Add Files" finds no encoder here and says so
    ScriptedFileDialogs dialogs_;  // and would cancel its dialog
    // Borrowed from the window and looked up again in init(); it is not valid once cleanup() has
    // run.
    QTableView* list_ = nullptr;

    // The search covers only what lies below the popup, and a misspelt name gives null.
    QAction* popupAction(const char* name) { return w_->main().PopupListView1()->findChild<QAction*>(name); }
    QAbstractButton* button(const char* name) { return w_->find<QAbstractButton>(name); }
    QStringList captions()
    {
        QStringList result;
        for (int row = 0; row < ShownRows(list_); ++row) result << ShownCell(list_, row, 0);
        return result;
    }
    // The view gives the number of rows, while the ticks come from the job list.
    QList<bool> checks()
    {
        QList<bool> result;
        for (int row = 0; row < ShownRows(list_); ++row) result << w_->main().JobList().Checked(row);
        return result;
    }

private slots:
    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().SetPrompt(&prompt_);
        w_->main().SetFileDialogs(&dialogs_);
        w_->main().show();
        // The painting and mouse tests need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
        list_ = w_->find<QTableView>("ListView1");
        // The path fills column 0 and the six values fill columns 1 to 6, so the duration, third
        // in the braces, is shown in column 3.
        for (const char* path : {"/v/one.rm", "/v/two.rmvb", "/v/three.ram"})
            w_->main().JobList().Append(path, {"320 x 240", "25", "00:03:25", "AVI", "", ""});
    }
    void cleanup() { w_.reset(); }

    void aLongPathKeepsItsFileNameInViewAndWholeInItsTooltip()
    {
        // 15 characters, then 8 times 22, then 13 make a path of 204, meant to be too wide for its
        // column.
        const QString path = "/media/archive/" + QString("very long folder name/").repeated(8) + "episode 12.rm";
        w_->main().JobList().Append(path.toStdString(), {"320 x 240", "25", "00:03:25", "AVI", "", ""});
        auto* style = new DrawnTexts;
        list_->setStyle(style);
        // repaint() draws at once, whereas update() would only queue the drawing and leave the map
        // empty for the next line.
        list_->viewport()->repaint();
        // A cell that was never drawn gives an empty string here, which fails the check below.
        const QString drawn = style->drawn[{ShownRows(list_) - 1, 0}];
        // Both ends present in a shorter text means the cut fell in the middle. Cutting at the
        // right would lose the file name, which is the part that tells episodes apart.
        QVERIFY2(drawn.endsWith("episode 12.rm") && drawn.startsWith("/media/") && drawn.size() < path.size(),
                 qPrintable(drawn));
        // Only the drawing is shortened; the model still holds the whole path.
        QCOMPARE(ShownCell(list_, ShownRows(list_) - 1, 0), path);
        QVERIFY(w_->main().JobToolTip(ShownRows(list_) - 1).startsWith(path));
        // The view does not own a style set on it, so it is given back the application's style
        // before this one is deleted.
        list_->setStyle(nullptr);
        delete style;
    }

    void appendedRowsAreCheckedWithCentredSubItems()
    {
        QCOMPARE(captions(), QStringList({"/v/one.rm", "/v/two.rmvb", "/v/three.ram"}));
        QCOMPARE(checks(), QList<bool>({true, true, true}));
        QCOMPARE(ShownCell(list_, 0, 3), QString("00:03:25"));
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(list_->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(list_->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QVERIFY(!(list_->model()->flags(list_->model()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void screenReadersReadEveryCellItsTickAndItsHeader()
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list_);
        QCOMPARE(face->role(), QAccessible::Table);
        QCOMPARE(face->text(QAccessible::Name), QString("Job List"));
        QAccessibleTableInterface* table = face->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->columnDescription(0), QString("Video File Name"));
        QCOMPARE(table->columnDescription(5), QString("Progress"));
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QString("/v/two.rmvb"));
        QCOMPARE(table->cellAt(1, 3)->text(QAccessible::Name), QString("00:03:25"));
        // Unticking only the middle row shows that the state is reported row by row: expected are
        // ticked, unticked, ticked.
        w_->main().JobList().SetChecked(1, false);
        for (int row = 0; row < 3; ++row) {
            const QAccessible::State state = table->cellAt(row, 0)->state();
            QVERIFY(state.checkable);
            QCOMPARE(bool(state.checked), row != 1);
            // The tick belongs to column 0 alone; a checkable second cell would make a screen
            // reader announce a box that is not there.
            QVERIFY(!table->cellAt(row, 1)->state().checkable);
        }
        list_->selectRow(2);
        QCOMPARE(table->selectedRows(), QList<int>({2}));
    }

    void removeTakesTheSelectedRowOnly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Remove button") << "button";
        QTest::newRow("popup Remove Selected Item") << "popup";
    }
    void removeTakesTheSelectedRowOnly()
    {
        QFETCH(QString, how);
        // Both data rows run the same steps and differ only in the control used, so button and
        // popup are held to the same behaviour.
        auto remove = [&] {
            how == "button" ? button("RemoveButton")->click() : popupAction("DeleteSelectedItem1")->trigger();
        };
        remove();  // nothing selected
        QCOMPARE(ShownRows(list_), 3);
        list_->selectRow(1);
        remove();
        QCOMPARE(captions(), QStringList({"/v/one.rm", "/v/three.ram"}));
        remove();  // the selection went with the row
        QCOMPARE(ShownRows(list_), 2);
    }

    void clearRemovesEveryRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Clear All button") << "button";
        QTest::newRow("popup Clear All Items") << "popup";
    }
    void clearRemovesEveryRow()
    {
        QFETCH(QString, how);
        how == "button" ? button("ClearAllButton")->click() : popupAction("ClearAllItems1")->trigger();
        QCOMPARE(ShownRows(list_), 0);
        // With no rows left, both commands must do nothing and add nothing.
        popupAction("CheckAllItems1")->trigger();  // on the empty list
        popupAction("UncheckAllItems1")->trigger();
        QCOMPARE(ShownRows(list_), 0);
    }

    void popupChecksAndUnchecksEveryRow()
    {
        // A mixed start gives "Check All" something to change, as appended rows are already
        // ticked.
        w_->main().JobList().SetChecked(1, false);
        popupAction("CheckAllItems1")->trigger();
        QCOMPARE(checks(), QList<bool>({true, true, true}));
        popupAction("UncheckAllItems1")->trigger();
        QCOMPARE(checks(), QList<bool>({false, false, false}));
    }

    void atMostOneRowIsSelected()
    {
        // The clicks land in column 1, clear of the tick box in column 0.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {},
                          list_->visualRect(list_->model()->index(0, 1)).center());
        // In a list with multiple selection, Ctrl and a click would add row 2 to row 0. Here the
        // selection has to move instead.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list_->visualRect(list_->model()->index(2, 1)).center());
        QCOMPARE(list_->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w_->main().ListView1().SelectedRow(), 2);
    }

    void rightClickOpensThePopupMenu()
    {
        QMenu* popup = w_->main().PopupListView1();
        const QPoint at = list_->visualRect(list_->model()->index(0, 0)).center();
        // The event carries the position twice, relative to the viewport and on the screen, as a
        // real right click does.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, list_->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list_->viewport(), &rightClick);
        // The check is repeated while events are processed, so the menu may open a little later.
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }

    void menuItemsAndSmallStopClickTheirButtons()
    {
        const std::pair<const char*, const char*> routes[] = {{"AddFiles1", "AddFileButton"},
                                                              {"Convert1", "ConvertNowButton"}};
        for (const auto& [action, target] : routes) {
            // A new spy for each route keeps the counts apart, so exactly one click is expected
            // every time.
            QSignalSpy clicked(button(target), &QAbstractButton::clicked);
            w_->find<QAction>(action)->trigger();
            QCOMPARE(clicked.count(), 1);
        }
        QSignalSpy stopClicked(button("StopConvertButton"), &QAbstractButton::clicked);
        button("ButtonStopSmall")->click();
        QCOMPARE(stopClicked.count(), 1);
    }

    void lockDisablesTheSettingsAndLeavesTheRestAlone()
    {
        const char* locked[] = {"ComboOutputFormat", "ComboVideoSize",    "ComboVideoBitrate", "ComboVideoFramerate",
                                "ComboAudioBitrate", "ComboAudioChannel", "CheckBoxOverWrite", "CheckBoxShutDown",
                                "ComboVideoCodec",   "ComboLetterBox",    "ComboSamplingRate", "ComboAudioCodec",
                                "ClearAllButton",    "RemoveButton",      "TrackBar1",         "ComboAspectRatio"};
        const char* lockedMenus[] = {"AddFiles1", "Convert1",          "Exit1", "OpenHelpFile1", "VisitOurWebsite1",
                                     "About1",    "SetGeneralOptions1"};
        // These must stay usable during the lock, among them both stop buttons and the list
        // itself.
        const char* leftAlone[] = {"AddFileButton",         "ConvertNowButton", "StopConvertButton", "ButtonStopSmall",
                                   "ButtonBrowseForFolder", "SpinEdit1",        "ListView1"};
        w_->main().LockControls();
        for (const char* name : locked) QVERIFY2(!w_->find<QWidget>(name)->isEnabled(), name);
        for (const char* name : lockedMenus) QVERIFY2(!w_->find<QAction>(name)->isEnabled(), name);
        for (const char* name : leftAlone) QVERIFY2(w_->find<QWidget>(name)->isEnabled(), name);

        w_->main().UnlockControls();
        for (const char* name : locked) QVERIFY2(w_->find<QWidget>(name)->isEnabled(), name);
        for (const char* name : lockedMenus) QVERIFY2(w_->find<QAction>(name)->isEnabled(), name);
    }

    void unlockAfterAnAudioFormatKeepsOnlyTheAspectRatioOff()
    {
        auto* format = w_->find<QComboBox>("ComboOutputFormat");
        // The text must match an entry exactly: findText() gives -1 otherwise, and that would
        // leave no format chosen.
        format->setCurrentIndex(format->findText("MP3 - Mpeg Layer3 Audio (*.mp3)"));
        w_->main().LockControls();
        w_->main().UnlockControls();
        QVERIFY(!w_->find<QComboBox>("ComboAspectRatio")->isEnabled());
        // Going through every combo box in the window also covers ones added later, without a list
        // of names to keep up.
        for (QComboBox* combo : w_->main().findChildren<QComboBox*>())
            if (combo->objectName() != "ComboAspectRatio")
                QVERIFY2(combo->isEnabled(), qPrintable(combo->objectName()));

        // Changing the format back is followed by another unlock, which works the aspect ratio's
        // state out anew from the format now chosen.
        format->setCurrentIndex(0);
        w_->main().UnlockControls();
        QVERIFY(w_->find<QComboBox>("ComboAspectRatio")->isEnabled());
    }
};

QTEST_MAIN(TestJobList)
#include "job_list_test.moc"
