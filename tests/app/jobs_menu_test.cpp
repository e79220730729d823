// The job list's commands in the menu bar's "Jobs" menu: the popup's very actions, their keys, their
// switching off during a batch, and the menu as the accessibility tree shows it.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/job_table.h"
#include "window_test_support.h"

using namespace testing_support;

// Each test gets its own active window with an empty job list and adds the rows it needs. The menu
// is checked as a set of actions, through its keys, during a batch and through the accessibility
// interfaces.
class TestJobsMenu : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    std::unique_ptr<Windows> w_;

    QMenu* jobsMenu() { return w_->main().findChild<QMenu*>("Jobs1"); }
    QAbstractItemView* list() { return w_->find<QAbstractItemView>("ListView1"); }
    // The rows are named by their index, so addRows(3) appends /in/0.rm, /in/1.rm and /in/2.rm,
    // and a test can tell which one was removed.
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            w_->main().JobList().Append("/in/" + std::to_string(i) + ".rm", {"", "", "", "AVI", "", ""});
    }
    // Reads the ticks as the view shows them, not as the job list stores them, so a view that was
    // not refreshed fails the comparison.
    std::vector<Qt::CheckState> ticks()
    {
        std::vector<Qt::CheckState> shown(static_cast<std::size_t>(ShownRows(list())));
        for (std::size_t row = 0; row < shown.size(); ++row) shown[row] = ShownTick(list(), static_cast<int>(row));
        return shown;
    }

private slots:
    void init()
    {
        w_ = std::make_unique<Windows>(folder_);
        w_->main().show();
        w_->main().activateWindow();
        // Being visible is not enough here: Qt runs window shortcuts only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&w_->main()));
    }
    void cleanup() { w_.reset(); }

    void jobsMenuFollowsFileAndHoldsThePopupsActions()
    {
        QStringList titles;
        for (QAction* menu : w_->main().menuBar()->actions()) titles << menu->text();
        // A missing title has index -1. Without "Jobs" the left side is -1 and the right side at
        // least 0, so the comparison fails as it should.
        QCOMPARE(titles.indexOf("Jobs"), titles.indexOf("File") + 1);
        QVERIFY(jobsMenu());
        QCOMPARE(jobsMenu()->menuAction(), w_->main().menuBar()->actions().at(titles.indexOf("Jobs")));

        // One action per command: the same objects in the same order, separators apart.
        auto commands = [](QMenu* menu) {
            QList<QAction*> found;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) found << action;
            return found;
        };
        // The lists hold pointers, so this compares identity. Two separate actions with the same
        // text would not pass, and could drift apart in their enabled state.
        QCOMPARE(commands(jobsMenu()), commands(w_->main().PopupListView1()));

        const std::tuple<const char*, const char*, QKeySequence> expected[] = {
            {"CheckAllItems1", "Check All Items", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"UncheckAllItems1", "Uncheck All Items", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
            {"DeleteSelectedItem1", "Remove Selected Item", QKeySequence(Qt::Key_Delete)},
            {"ClearAllItems1", "Clear All Items", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
            {"ShowEncoderOutput1", "Show Encoder Output", QKeySequence(Qt::CTRL | Qt::Key_E)},
            {"OpenJobOutputFolder1", "Open Output Folder", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
            {"RetryFailedJobs1", "Retry Failed Jobs", QKeySequence(Qt::CTRL | Qt::Key_R)},
            {"Preview1", "Preview", QKeySequence(Qt::CTRL | Qt::Key_P)},
        };
        const QList<QAction*> shown = commands(jobsMenu());
        // Checked before the loop, which would otherwise read past the end of the table if the
        // menu had gained a command.
        QCOMPARE(shown.size(), static_cast<qsizetype>(std::size(expected)));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const auto& [name, text, key] = expected[i];
            QCOMPARE(shown[i]->objectName(), QString(name));
            QCOMPARE(shown[i]->text(), QString(text));
            QCOMPARE(shown[i]->shortcut(), key);
            // Qt can hide shortcuts in context menus, and the popup shares these actions, so the
            // setting decides whether its keys are shown there.
            QVERIFY(shown[i]->isShortcutVisibleInContextMenu());
        }
    }

    void keysRunTheCommands()
    {
        addRows(3);
        // From ticked, unticked, ticked, unchecking everything and then checking everything each
        // have rows to change.
        w_->main().JobList().SetChecked(1, false);
        list()->setFocus();
        QTest::keyClick(&w_->main(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ticks(), std::vector<Qt::CheckState>(3, Qt::Unchecked));
        QTest::keyClick(&w_->main(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(ticks(), std::vector<Qt::CheckState>(3, Qt::Checked));

        // Making a cell current also selects it, and the Delete key acts on the selection.
        list()->setCurrentIndex(list()->model()->index(1, 0));
        QTest::keyClick(list(), Qt::Key_Delete);
        // With /in/1.rm gone, /in/2.rm moves up from row 2 to row 1.
        QCOMPARE(ShownCell(list(), 1, 0), QString("/in/2.rm"));
        QCOMPARE(ShownRows(list()), 2);
        QTest::keyClick(list(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ShownRows(list()), 0);
    }

    // The popup does not open while a batch runs; its commands are off in the menu bar then, keys
    // included, and on again after it.
    void commandsAreOffWhileABatchRuns()
    {
        // Held by pointer so that the batch can be ended in the middle of the test, before the
        // window goes.
        auto batch = std::make_unique<RunningBatch>(*w_, folder_);
        QVERIFY(batch->Running());
        addRows(1);
        QCOMPARE(list()->contextMenuPolicy(), Qt::PreventContextMenu);
        // Separators are passed over, since they carry no command to switch off.
        for (QAction* action : jobsMenu()->actions())
            QVERIFY2(action->isSeparator() || !action->isEnabled(), qPrintable(action->objectName()));
        QTest::keyClick(&w_->main(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        // The batch's own row and the one added above are both still there, so the key for "Clear
        // All Items" did nothing.
        QCOMPARE(ShownRows(list()), 2);
        // Destroying the helper ends the batch, after which the commands and the popup must be
        // available again.
        batch.reset();
        for (QAction* action : jobsMenu()->actions()) QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QCOMPARE(list()->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void accessibilityTreeListsTheJobsMenuAndItsItems()
    {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w_->main().menuBar());
        QVERIFY(bar);
        QAccessibleInterface* jobs = nullptr;
        // The menu bar's entries are found by the name a screen reader would speak, not by
        // position.
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->text(QAccessible::Name) == "Jobs") jobs = bar->child(i);
        QVERIFY(jobs);
        QCOMPARE(jobs->role(), QAccessible::MenuItem);

        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(jobsMenu());
        QStringList items;
        // The role filter leaves the separators out, so only the names of commands are collected.
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->role() == QAccessible::MenuItem) items << menu->child(i)->text(QAccessible::Name);
        QVERIFY2(items.contains("Check All Items") && items.contains("Show Encoder Output"),
                 qPrintable(items.join('|')));
    }
};

QTEST_MAIN(TestJobsMenu)
#include "jobs_menu_test.moc"
