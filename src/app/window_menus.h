#pragma once
// The main window's menus and status bar: the job list's commands (the popup menu and the "Jobs"
// menu, jobs_menu.h), the three panels of the status bar, and the controls that a batch or an
// analysis switches off while it runs.

#include <QObject>
#include <QString>

#include "app/qt_controls.h"
#include "core/control_lock.h"

class QLabel;
class QMenu;

namespace app {
class JobsMenu;
}

namespace Ui {
class TForm1;
}

namespace app {

class TForm1;

class WindowMenus : public QObject {
public:
    static constexpr int PanelCount = 3;

    // Builds the job list's commands, which run the window's handlers, and the status bar's panels.
    WindowMenus(TForm1& form, Ui::TForm1& ui);

    JobsMenu& Jobs() const { return *jobs_; }
    QMenu* PopupListView1() const;
    // Shows the popup menu at a point of the job list's viewport.
    void PopUpAt(const QPoint& at);

    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;
    QLabel* StatusPanel(int panel) const { return statusPanels_[panel]; }

    // The controls LockControls and UnlockControls switch; the settings' own join through their panel.
    core::LockableControls& Lockable() { return lockable_; }
    void LockControls() { core::LockControls(lockable_); }
    void UnlockControls() { core::UnlockControls(lockable_); }

private:
    void BuildJobCommands(TForm1& form);
    void BuildStatusBar();

    Ui::TForm1& ui_;
    JobsMenu* jobs_ = nullptr;
    QLabel* statusPanels_[PanelCount] = {};
    WidgetSwitch clearAllButton_, removeButton_;
    ActionSwitch addFiles1_, convert1_, exit1_, openHelpFile1_, visitOurWebsite1_, about1_, setGeneralOptions1_;
    core::LockableControls lockable_;
};

}  // namespace app
