/*
 * Keeps one ChoiceSheet and the widgets that show it in step. A change in a widget flows into
 * sheet_ through the handlers connected here, while the format's rule and whole presets change
 * sheet_ first and are then pushed out to the widgets. During that push showing_ stops the
 * drop-down lists from writing back. The format's key reaches the job rows after a format is
 * applied or a whole sheet is taken. AttachOptionsWindow has to run before JoinLock if the options
 * window's boxes are to be locked too.
 */
#include "app/settings_panel.h"

#include <QLabel>
#include <algorithm>
#include <QSlider>

#include "app/options_window.h"
#include "app/ui_form1.h"
#include "core/command_builder.h"
#include "core/format_selection.h"
#include "core/option_builders.h"
#include "core/startup_choices.h"
#include "platform/platform.h"

namespace app {

using core::ChoiceSheet;

SettingsPanel::SettingsPanel(Ui::TForm1& ui, core::JobTable& rows, QObject* parent)
    : QObject(parent), ui_(ui), rows_(rows), sheet_(core::StartingSheet(platform::DefaultOutputFolder())),
      trackBar1_(ui.TrackBar1)
{
    // The order the format's rule shows its lists in; the letterbox, which it leaves alone, last.
    menus_ = {{&ChoiceSheet::audioChannels, ComboSelector(ui.ComboAudioChannel)},
              {&ChoiceSheet::aspectRatio, ComboSelector(ui.ComboAspectRatio)},
              {&ChoiceSheet::outputFormat, ComboSelector(ui.ComboOutputFormat)},
              {&ChoiceSheet::videoCodec, ComboSelector(ui.ComboVideoCodec)},
              {&ChoiceSheet::videoSize, ComboSelector(ui.ComboVideoSize)},
              {&ChoiceSheet::videoBitrate, ComboSelector(ui.ComboVideoBitrate)},
              {&ChoiceSheet::videoFramerate, ComboSelector(ui.ComboVideoFramerate)},
              {&ChoiceSheet::audioCodec, ComboSelector(ui.ComboAudioCodec)},
              {&ChoiceSheet::audioBitrate, ComboSelector(ui.ComboAudioBitrate)},
              {&ChoiceSheet::samplingRate, ComboSelector(ui.ComboSamplingRate)},
              {&ChoiceSheet::letterBox, ComboSelector(ui.ComboLetterBox)}};
    // The widgets are filled before the handlers below are connected, so these first changes do
    // not come back into sheet_.
    ShowMenus();
    OutputFormatSelector().SetDropDownCount(sheet_.dropDownRows);
    ui.TrackBar1->setValue(sheet_.volumePosition);
    PathLineEdit(ui.Edit1).SetText(sheet_.outputFolder);

    // Must keep the order of menus_, because the loop uses one index for both: at i = 2 it joins
    // ComboOutputFormat to outputFormat, the place FormatMenu names.
    const QList<QComboBox*> combos = {ui.ComboAudioChannel,   ui.ComboAspectRatio, ui.ComboOutputFormat,
                                      ui.ComboVideoCodec,     ui.ComboVideoSize,   ui.ComboVideoBitrate,
                                      ui.ComboVideoFramerate, ui.ComboAudioCodec,  ui.ComboAudioBitrate,
                                      ui.ComboSamplingRate,   ui.ComboLetterBox};
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        // currentIndexChanged fires for changes made from code as well as by the user. A selection
        // made through SelectorOf therefore reaches the sheet too, and only ShowMenus has to be
        // held off with showing_.
        connect(combos[static_cast<qsizetype>(i)], &QComboBox::currentIndexChanged, this, [this, i] {
            if (!showing_) sheet_.*menus_[i].menu = core::MenuOf(menus_[i].selector);
        });
    }
    // Read through PathLineEdit and not from the signal's text, because the edit may show a
    // readable form that differs from the path's real bytes.
    connect(ui.Edit1, &QLineEdit::textChanged, this, [this] { sheet_.outputFolder = PathLineEdit(ui_.Edit1).Text(); });
}

SettingsPanel::~SettingsPanel() = default;

// The box's present state wins over what the sheet held. Recording the pair in boxes_ is what lets
// Take set the box later.
void SettingsPanel::Follow(QCheckBox* box, bool ChoiceSheet::*option)
{
    sheet_.*option = box->isChecked();
    boxes_.push_back({box, option});
    // The box as it ends up: a handler before this one may have set it back.
    connect(box, &QCheckBox::toggled, this, [this, box, option] { sheet_.*option = box->isChecked(); });
}

void SettingsPanel::AttachOptionsWindow(TForm4& form4)
{
    Follow(form4.CheckBoxOverWrite(), &ChoiceSheet::overwrite);
    Follow(form4.CheckBoxShutDown(), &ChoiceSheet::shutDown);
    Follow(form4.CheckBoxKeepFolders(), &ChoiceSheet::keepFolders);
    QSpinBox* jobs = form4.SpinJobsAtATime();
    sheet_.jobsAtATime = jobs->value();
    connect(jobs, &QSpinBox::valueChanged, this, [this, jobs] { sheet_.jobsAtATime = jobs->value(); });
    checkBoxOverWrite_ = std::make_unique<WidgetSwitch>(form4.CheckBoxOverWrite());
    checkBoxShutDown_ = std::make_unique<WidgetSwitch>(form4.CheckBoxShutDown());
}

// The returned reference points into menus_, which is filled once in the constructor. Adding or
// removing entries later would leave references and pointers handed out earlier dangling.
core::Selector& SettingsPanel::SelectorOf(core::ChoiceMenu ChoiceSheet::*menu)
{
    for (MenuWidget& widget : menus_)
        if (widget.menu == menu) return widget.selector;
    return menus_[FormatMenu].selector;  // every menu of the sheet is listed
}

void SettingsPanel::ShowMenus()
{
    // Without the flag, an index change in a widget would copy its list back into the sheet while
    // the sheet is still being shown.
    showing_ = true;
    for (MenuWidget& widget : menus_) core::ShowMenu(sheet_.*widget.menu, widget.selector);
    showing_ = false;
}

void SettingsPanel::ApplyOutputFormat()
{
    // The lock switches the widgets themselves: a list switched off stays off.
    for (const MenuWidget& widget : menus_) (sheet_.*widget.menu).enabled = widget.selector.Enabled();
    // The lists and the volume are shown again whatever the rule returns, but the job rows get a
    // new key only when it reports the format as applied.
    const bool applied = core::ApplyOutputFormat(sheet_);
    OutputFormatSelector().SetDropDownCount(sheet_.dropDownRows);
    ShowMenus();
    // The track bar's change handler shows the caption, as for a user's move.
    ui_.TrackBar1->setValue(sheet_.volumePosition);
    if (applied) core::WriteFormatKey(sheet_, rows_);
}

// Does not run the format's rule, whose resets could overwrite values the given sheet carries.
// sheet_ is replaced before any widget is touched, so the handlers that fire on the way write into
// the new settings.
void SettingsPanel::Take(const core::ChoiceSheet& sheet)
{
    sheet_ = sheet;
    OutputFormatSelector().SetDropDownCount(sheet_.dropDownRows);
    ShowMenus();
    // Each widget's own handler follows its change, as for the user's.
    ui_.TrackBar1->setValue(sheet_.volumePosition);
    PathLineEdit(ui_.Edit1).SetText(sheet_.outputFolder);
    for (const FollowedBox& followed : boxes_) followed.box->setChecked(sheet_.*followed.option);
    core::WriteFormatKey(sheet_, rows_);
}

void SettingsPanel::ChooseOutputFormat(const std::string& format)
{
    const std::vector<std::string>& formats = sheet_.outputFormat.items;
    const auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end()) return;  // a format this version no longer lists: the rows keep their keys
    // The distance from the start is the list index: a match on the third item gives 2. Only the
    // sheet is changed here; ApplyOutputFormat then shows the choice in the widget.
    sheet_.outputFormat.Select(static_cast<int>(found - formats.begin()));
    ApplyOutputFormat();
}

// Also brings the slider's position into sheet_. The panel connects no handler of its own to the
// track bar, so a user's move reaches the settings only when the window's change handler calls
// this.
void SettingsPanel::ShowVolumeCaption()
{
    sheet_.volumePosition = ui_.TrackBar1->value();
    ui_.Label14->setText(QString::fromStdString(core::VolumeAt(sheet_.volumePosition).caption));
}

// Hands out pointers to objects this panel owns, so lockable must not be used after the panel is
// gone.
void SettingsPanel::JoinLock(core::LockableControls& lockable)
{
    lockable.outputFormat = &OutputFormatSelector();
    lockable.videoSize = &SelectorOf(&ChoiceSheet::videoSize);
    lockable.videoBitrate = &SelectorOf(&ChoiceSheet::videoBitrate);
    lockable.videoFramerate = &SelectorOf(&ChoiceSheet::videoFramerate);
    lockable.audioBitrate = &SelectorOf(&ChoiceSheet::audioBitrate);
    lockable.audioChannels = &SelectorOf(&ChoiceSheet::audioChannels);
    lockable.videoCodec = &SelectorOf(&ChoiceSheet::videoCodec);
    lockable.letterBox = &SelectorOf(&ChoiceSheet::letterBox);
    lockable.samplingRate = &SelectorOf(&ChoiceSheet::samplingRate);
    lockable.audioCodec = &SelectorOf(&ChoiceSheet::audioCodec);
    lockable.aspectRatio = &SelectorOf(&ChoiceSheet::aspectRatio);
    lockable.volume = &trackBar1_;
    // Both pointers are null until AttachOptionsWindow has created the switches.
    lockable.overwrite = checkBoxOverWrite_.get();
    lockable.shutDown = checkBoxShutDown_.get();
}

}  // namespace app
