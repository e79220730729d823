#pragma once
// The main window's settings as one value, core::ChoiceSheet, and the widgets that show and edit
// it: the format with its video and sound lists, the letterbox, the volume, the output folder, and
// the options window's boxes once it exists. The rules run on the value and the widgets show what
// they leave; a change the user makes in a widget is in the value at once.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/qt_controls.h"
#include "core/choice_menu.h"
#include "core/control_lock.h"
#include "core/job.h"
#include "core/job_table.h"

class QLabel;
class QSlider;

namespace Ui {
class TForm1;
}

namespace app {

class TForm4;

class SettingsPanel : public QObject {
public:
    // The settings as the window starts with them, shown in its widgets.
    SettingsPanel(Ui::TForm1& ui, core::JobTable& rows, QObject* parent);
    ~SettingsPanel() override;

    // The settings as they stand now; a batch's jobs take theirs from this.
    const core::ChoiceSheet& Sheet() const { return sheet_; }

    // Settings checked whole (a preset's) replace these and are shown; the format's key goes into
    // every job row, as when the user picks the format.
    void Take(const core::ChoiceSheet& sheet);

    // The options window's boxes and counts join the value once that window exists.
    void AttachOptionsWindow(TForm4& form4);

    // The format's rule: its lists, the resets around them, and its key in every job row.
    void ApplyOutputFormat();
    // Selects the listed format of that name and applies it; a name the list lacks changes nothing.
    void ChooseOutputFormat(const std::string& format);
    // The format list's drop-down length, as the next format applied shows it.
    void SetDropDownRows(int rows) { sheet_.dropDownRows = rows; }
    // The volume's caption beside the track bar, for its position.
    void ShowVolumeCaption();

    // A list's widget as the core's control, for what reads or sets it as a user would.
    core::Selector& SelectorOf(core::ChoiceMenu core::ChoiceSheet::*menu);
    core::Selector& OutputFormatSelector() { return menus_[FormatMenu].selector; }
    // Puts the settings' widgets into the controls a batch or an analysis switches off.
    void JoinLock(core::LockableControls& lockable);

private:
    struct MenuWidget {
        core::ChoiceMenu core::ChoiceSheet::*menu;
        ComboSelector selector;
    };
    static constexpr std::size_t FormatMenu = 2;  // in menus_, which holds the lists in their showing order

    struct FollowedBox {
        QCheckBox* box;
        bool core::ChoiceSheet::*option;
    };

    void ShowMenus();
    void Follow(QCheckBox* box, bool core::ChoiceSheet::*option);

    Ui::TForm1& ui_;
    core::JobTable& rows_;
    core::ChoiceSheet sheet_;
    std::vector<MenuWidget> menus_;
    std::vector<FollowedBox> boxes_;
    WidgetSwitch trackBar1_;
    std::unique_ptr<WidgetSwitch> checkBoxOverWrite_, checkBoxShutDown_;
    bool showing_ = false;  // the widgets are being set from the value, which they already follow
};

}  // namespace app
