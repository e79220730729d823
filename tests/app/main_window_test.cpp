// The main window's frame, controls, texts, menus, pictures and accessible names.
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "window_test_support.h"

using namespace testing_support;

namespace {

// Opens the real main window and compares what it shows with fixed expectations: sizes, texts,
// list entries, menus, icons and accessible names. QtTest runs init before and cleanup after each
// test slot, so every test gets a window of its own, while the program folder is shared by them
// all. Controls are reached by object name through the find helper, which makes those names part
// of what is tested. Menus are flattened to string lists by ActionTexts, so one comparison covers
// wording, order and separators.
QStringList ActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    // A separator becomes "-", so a missing or misplaced one shows up as a difference in the list.
    for (QAction* action : actions) texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    ProgramFolder folder_;
    // Declared after folder_, so it is destroyed first and the folder outlives the windows made
    // from it.
    std::unique_ptr<Windows> w_;

    // A null result ends the whole program through qFatal, so callers can use the pointer
    // unchecked. QVERIFY would not do here: it returns without a value, which a function returning
    // T* cannot.
    template <typename T>
    T* find(const char* name)
    {
        T* widget = w_->find<T>(name);
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }

private slots:
    void init()
    {
        // The window has to be shown and exposed before sizes and positions mean anything. If the
        // QVERIFY below fails, QtTest skips the test slot.
        w_ = std::make_unique<Windows>(folder_);
        w_->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w_->main()));
    }
    void cleanup() { w_.reset(); }

    void clientAreaIsFixedAndCentred()
    {
        app::TForm1& form = w_->main();
        QCOMPARE(form.centralWidget()->width(), 765);
        // The central widget and the status bar share the 512 pixels; the menu bar is not counted.
        QCOMPARE(form.centralWidget()->height() + form.statusBar()->height(), 512);
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        const QPoint screenCentre = form.screen()->availableGeometry().center();
        // QRect::center() rounds to whole pixels, hence the slack of 2. On a screen area 1920 wide
        // from x = 0 the centre is 959, and a client area 765 wide at x = 577 has its centre at
        // 959 too. Only the horizontal position is checked.
        QVERIFY(qAbs(form.geometry().center().x() - screenCentre.x()) <= 2);
    }

    void controlsCarryTheirTexts()
    {
        // Texts are compared exactly, including the trailing space of "Clear All " and the spaces
        // around colons and group titles below.
        const std::pair<const char*, const char*> buttons[] = {
            {"AddFileButton", "Add Files"},        {"StopConvertButton", "Stop Convert"},
            {"ConvertNowButton", "Convert Now !"}, {"RemoveButton", "Remove"},
            {"ClearAllButton", "Clear All "},      {"ButtonStopSmall", "Stop"}};
        for (const auto& [name, text] : buttons) QCOMPARE(find<QAbstractButton>(name)->text(), QString(text));

        const std::pair<const char*, const char*> labels[] = {
            {"Label2", "Output Format : "}, {"Label1", "Output Directory : "}, {"Label14", "100%"}};
        for (const auto& [name, text] : labels) QCOMPARE(find<QLabel>(name)->text(), QString(text));

        QStringList titles;
        for (const char* name : {"GroupBoxVideo", "GroupBoxAudio", "GroupBoxGeneral"})
            titles << find<QGroupBox>(name)->title();
        QCOMPARE(titles, QStringList({" Video Settings ", " Audio Settings ", " General Settings "}));

        // Each selector sits in its group box beside its label.
        const std::tuple<const char*, const char*, const char*> selectors[] = {
            {"GroupBoxVideo", "ComboVideoCodec", "Video Codec : "},
            {"GroupBoxVideo", "ComboVideoSize", "Video Size : "},
            {"GroupBoxVideo", "ComboVideoBitrate", "Video Bitrate : "},
            {"GroupBoxVideo", "ComboVideoFramerate", "Video Framerate : "},
            {"GroupBoxAudio", "ComboAudioCodec", "Audio Codec : "},
            {"GroupBoxAudio", "ComboAudioBitrate", "Audio Bitrate :"},
            {"GroupBoxAudio", "ComboAudioChannel", "Audio Channels :"},
            {"GroupBoxAudio", "ComboSamplingRate", "Sampling Rate : "},
            {"GroupBoxGeneral", "ComboLetterBox", "Video Zoom : "},
            {"GroupBoxGeneral", "ComboAspectRatio", "Aspect Ratio : "},
            {"GroupBoxGeneral", "TrackBar1", "Volume : "}};
        for (const auto& [group, control, labelText] : selectors) {
            QWidget* widget = find<QWidget>(control);
            QCOMPARE(widget->parentWidget(), find<QGroupBox>(group));
            // One label must meet both conditions, the right text and the control as its buddy.
            // Two labels that each meet one of them do not count.
            bool labelled = false;
            for (QLabel* label : find<QGroupBox>(group)->findChildren<QLabel*>())
                labelled = labelled || (label->buddy() == widget && label->text() == labelText);
            QVERIFY2(labelled, control);
        }
        // Covers the combo boxes of the whole window, also those outside the three groups.
        for (QComboBox* combo : w_->main().findChildren<QComboBox*>()) QVERIFY(!combo->isEditable());

        QCOMPARE(find<QComboBox>("ComboLetterBox")->toolTip(), QString("Add a letterbox to keep video aspect ratio"));
        QCOMPARE(find<QSlider>("TrackBar1")->toolTip(), QString());  // its hint is not shown
    }

    void outputFormatListHoldsTheCatalogue()
    {
        auto* combo = find<QComboBox>("ComboOutputFormat");
        // Rows 14 and 23 are divider lines of 14 spaces and 53 dashes. They are ordinary rows and
        // take up an index, so row 22 is the last one before the second divider and row 30 the
        // last of the 31. A format inserted anywhere shifts the indexes after it.
        QCOMPARE(combo->count(), 31);
        QCOMPARE(combo->itemText(14), QString(14, ' ') + QString(53, '-'));
        QCOMPARE(combo->itemText(22), QString("WMA - Windows Media Audio (*.wma)"));
        QCOMPARE(combo->itemText(23), QString(14, ' ') + QString(53, '-'));
        QCOMPARE(combo->itemText(30), QString("FLAC - Free Lossless Audio Codec (*.flac)"));
        QCOMPARE(combo->currentIndex(), 0);
    }

    void jobListColumnsAndBehaviour()
    {
        auto* list = find<QTableView>("ListView1");
        const std::tuple<QString, int, Qt::Alignment> columns[] = {
            {"Video File Name", 320, Qt::AlignLeft}, {"Video Size", 90, Qt::AlignHCenter},
            {"FrameRate", 70, Qt::AlignHCenter},     {"Duration", 60, Qt::AlignHCenter},
            {"Output", 65, Qt::AlignHCenter},        {"Progress", 57, Qt::AlignHCenter},
            {"Frames", 60, Qt::AlignHCenter}};
        // Checked before the loop, which relies on seven columns in both the model and the table
        // above.
        QCOMPARE(list->model()->columnCount(), 7);
        for (int i = 0; i < 7; ++i) {
            const auto& [header, width, alignment] = columns[i];
            QCOMPARE(list->model()->headerData(i, Qt::Horizontal).toString(), header);
            QCOMPARE(list->columnWidth(i), width);
            // The mask drops the vertical bits, so a header aligned left and vertically centred
            // still equals Qt::AlignLeft.
            QCOMPARE(list->model()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                         Qt::AlignHorizontal_Mask,
                     alignment);
        }
        QVERIFY(list->showGrid());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->isSortingEnabled());
        // With this policy the view emits customContextMenuRequested instead of handling the
        // context menu itself.
        QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
        // The selected row must keep its colour when the window loses the focus.
        const QPalette palette = list->palette();
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight),
                 palette.color(QPalette::Active, QPalette::Highlight));
    }

    void menusHoldTheirItemsInOrder()
    {
        auto* menuBar = find<QMenuBar>("MainMenu1");
        QCOMPARE(w_->main().menuBar(), menuBar);
        QCOMPARE(ActionTexts(menuBar->actions()), QStringList({"File", "Jobs", "Options", "Presets", "Help"}));
        // The comparison above leaves the test on a mismatch, so the five indexes are valid from
        // here on: 0 is File, 2 Options, 3 Presets, 4 Help.
        const QList<QAction*> menus = menuBar->actions();
        QCOMPARE(ActionTexts(menus[0]->menu()->actions()),
                 QStringList({"Add Files", "Add Folder", "-", "Convert", "-", "Open Output Folder",
                              "Show Last Batch Report", "-", "Exit"}));
        QCOMPARE(ActionTexts(menus[2]->menu()->actions()), QStringList({"Set Additional Options"}));
        // The ellipsis is the single character "…", not three dots.
        QCOMPARE(ActionTexts(menus[3]->menu()->actions()), QStringList({"Save Settings As…", "-", "Delete Preset…"}));
        QCOMPARE(ActionTexts(menus[4]->menu()->actions()),
                 QStringList({"Open Help File", "-", "Visit Tovanti Website", "-", "About"}));
        QCOMPARE(ActionTexts(w_->main().PopupListView1()->actions()),
                 QStringList({"Check All Items", "Uncheck All Items", "-", "Remove Selected Item", "Clear All Items",
                              "-", "Show Encoder Output", "Open Output Folder", "-", "Retry Failed Jobs", "Preview"}));
        QCOMPARE(w_->main().PopupListView1()->objectName(), QString("PopupListView1"));
    }

    void statusBarHasThreePanels()
    {
        QList<int> widths;
        // Builds the names StatusBar1Panel0 to StatusBar1Panel2. The temporary string lives until
        // the end of the statement, long enough for the lookup.
        for (int i = 0; i < 3; ++i) widths << find<QLabel>(qPrintable(QString("StatusBar1Panel%1").arg(i)))->width();
        QCOMPARE(widths, QList<int>({150, 200, 50}));
    }

    void buttonsShowPictures()
    {
        for (const char* name : {"AddFileButton", "StopConvertButton", "ConvertNowButton", "RemoveButton",
                                 "ClearAllButton", "ButtonBrowseForFolder", "ButtonStopSmall"}) {
            const QIcon icon = find<QAbstractButton>(name)->icon();
            // Both halves are needed: an icon made from a picture file that does not exist is not
            // null, but it yields a null pixmap.
            QVERIFY2(!icon.isNull() && !icon.pixmap(32, 32).isNull(), name);
        }
        for (const char* name :
             {"AddFileButton", "StopConvertButton", "ConvertNowButton", "RemoveButton", "ClearAllButton"})
            QVERIFY2(find<QToolButton>(name)->autoRaise(), name);  // flat
    }

    void everyControlHasAnAccessibleName()
    {
        // Looks at named, visible controls that sit directly in the central widget or in a group
        // box. Names starting with "qt_" belong to Qt's own helper widgets.
        for (QWidget* widget : w_->main().centralWidget()->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_") || widget->isHidden())
                continue;
            if (qobject_cast<QGroupBox*>(widget->parentWidget()) == nullptr &&
                widget->parentWidget() != w_->main().centralWidget())
                continue;  // inner parts of a control
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            // The accessible interface can fall back on a button's text or a buddy label, so a
            // control passes without an explicit name. The accessibleName() checks below read the
            // property itself, which has no such fallback.
            QVERIFY2(face && !face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(widget->objectName()));
        }
        QCOMPARE(find<QComboBox>("ComboOutputFormat")->accessibleName(), QString("Output Format"));
        QCOMPARE(find<QWidget>("Edit1")->accessibleName(), QString("Output Directory"));
        QCOMPARE(find<QWidget>("TrackBar1")->accessibleName(), QString("Volume"));
    }

    void nothingIsClipped()
    {
        QWidget* central = w_->main().centralWidget();
        for (QWidget* widget : central->findChildren<QWidget*>()) {
            if (widget->isHidden()) continue;
            // Labels, buttons and combo boxes are the kinds whose text could be cut off, so other
            // widgets are not measured, though they still count as siblings below.
            const bool textual = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                qobject_cast<QComboBox*>(widget);
            if (!textual || widget->objectName().startsWith("qt_")) continue;
            QVERIFY2(widget->sizeHint().width() <= widget->width(),
                     qPrintable(QString("%1 needs %2, has %3")
                                    .arg(widget->objectName())
                                    .arg(widget->sizeHint().width())
                                    .arg(widget->width())));
            for (QWidget* sibling : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling == widget || sibling->isHidden()) continue;
                // Siblings share their parent's coordinates, so their rectangles compare directly.
                // Touching is allowed: a widget at x = 0 and 100 wide covers 0 to 99 and does not
                // intersect a neighbour at x = 100.
                QVERIFY2(!widget->geometry().intersects(sibling->geometry()),
                         qPrintable(widget->objectName() + " overlaps " + sibling->objectName()));
            }
            // Geometry is relative to the parent, so it is moved by the parent's offset first. A
            // label at (12, 20) in a group at (10, 200) is tested at (22, 220) of the central
            // widget.
            QVERIFY2(central->rect().contains(
                         widget->geometry().translated(widget->parentWidget()->mapTo(central, QPoint(0, 0)))),
                     qPrintable(widget->objectName()));
        }
    }

    void outputDirectoryHintFollowsTheFolder()
    {
        auto* edit = find<QLineEdit>("Edit1");
        auto* label = find<QLabel>("Label1");
        edit->setText("/media/elsewhere/Converted");
        QEvent enter(QEvent::Enter);
        // Stands in for the mouse moving onto the label. sendEvent delivers at once, so the
        // tooltip can be read on the next line, and it leaves ownership of the event on the stack
        // here.
        QApplication::sendEvent(label, &enter);
        QCOMPARE(label->toolTip(), QString("/media/elsewhere/Converted"));
        QCOMPARE(label->toolTipDuration(), 30000);
    }
};

// Generates main() with a QApplication. The .moc include after it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "main_window_test.moc"
