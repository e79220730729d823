/*
 * Builds the main window and passes its events on to helper objects that do the work. The
 * constructor makes the helpers in order of need: the settings panel before the keeper of its
 * file, the menus before the parts that take them, the job list keeper at the end. Showing the
 * window applies the output format and, once, queues the offer to restore the saved list. Closing
 * is refused while a batch runs or the countdown is pending, and otherwise saves the settings and
 * the list. What depends on the options window waits for AttachOptionsWindow.
 */
#include "app/form1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "app/accessible_names.h"
#include "app/add_folder.h"
#include "app/batch_end_commands.h"
#include "app/command_wiring.h"
#include "app/conversion_link.h"
#include "app/file_drop_target.h"
#include "app/help_menu.h"
#include "app/job_list_keeper.h"
#include "app/job_list_view.h"
#include "app/options_window.h"
#include "app/outcome_presenter.h"
#include "app/preview_presenter.h"
#include "app/power_off_countdown.h"
#include "app/presets_menu.h"
#include "app/qt_controls.h"
#include "app/settings_keeper.h"
#include "app/settings_panel.h"
#include "app/shutdown_countdown_window.h"
#include "app/ui_form1.h"
#include "app/window_menus.h"
#include "core/encoder_output.h"
#include "core/job_list.h"
#include "core/required_files.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int ClientWidth = 765;
constexpr int ClientHeight = 512;
constexpr int HintHidePauseMs = 30000;

// The form was drawn with other fonts than a system may have (Windows' are wider): each control of
// a row takes at least the width its text needs and the ones after it move along; the elastic
// control that ends the row, if any, gives up the width the others took.
void FitToTexts(std::initializer_list<QWidget*> row, QWidget* elastic = nullptr)
{
    // Holds the width gained so far. With drawn widths 80 and 60 and needed widths 95 and 50, the
    // first control becomes 95 wide, the second keeps its 60 and moves 15 to the right, and the
    // elastic one starts 15 later and is 15 narrower, so its right edge stays put.
    int shift = 0;
    for (QWidget* widget : row) {
        const int drawn = widget->width();
        const int width = std::max(drawn, widget->sizeHint().width());
        widget->setGeometry(widget->x() + shift, widget->y(), width, widget->height());
        shift += width - drawn;
    }
    if (elastic) elastic->setGeometry(elastic->x() + shift, elastic->y(), elastic->width() - shift, elastic->height());
}

}  // namespace

TForm1::TForm1(std::string appFolder, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), jobListModel_(jobs_), messageBoxPrompt_(this),
      qtFileDialogs_(this)
{
    // Comes first, because every helper below is given widgets that exist only after this call.
    ui_->setupUi(this);
    // The parameter is empty from here on; later steps read the folder from state_.
    state_.appFolder = std::move(appFolder);
    // The settings as they start: the lists filled, the first format applied, the default folder.
    settings_ = new SettingsPanel(*ui_, jobs_, this);
    settingsFile_ = std::make_unique<SettingsKeeper>(state_.appFolder, ui_->Edit1, *settings_);

    BuildJobList();
    menus_ = new WindowMenus(*this, *ui_);
    settings_->JoinLock(menus_->Lockable());
    presets_ = new PresetsMenu(*this, *settings_, menuBar(), ui_->Help1->menuAction());
    GiveButtonsPictures();
    NameControlsForAssistiveTools(this);
    KeepReadableWhenDisabled(ui_->Edit1);
    outcomes_ = new OutcomePresenter(*this, *ui_, *menus_);
    batchEnd_ = new BatchEndCommands(*this, *ui_, *menus_);
    previews_ = new PreviewPresenter(*this, *ui_, *menus_);
    dropTarget_ = new FileDropTarget(*this, *ui_);
    new AddFolderChoice(*this, *ui_);
    // The warning window is looked up at each call, not now, so it may be made after this window.
    // findChild gives null while there is no such child.
    countdown_ = new PowerOffCountdown([this] { return findChild<TForm3*>(QString(), Qt::FindDirectChildrenOnly); },
                                       [this] {
                                           // The program ends whatever the system answers, so the end is
                                           // asked for first. It takes effect once the event loop runs
                                           // again, after the request has been made.
                                           QCoreApplication::exit(0);
                                           actions_->ShutdownComputer();
                                       },
                                       this);
    // Needs menus_ and countdown_, since it connects to a slot of the one and the timer of the
    // other.
    ConnectHandlers();
    // Comes after the pictures are set, because the size hints it measures include the buttons'
    // icons.
    FixWindowGeometry();
    FormCreate();
    KeepJobList();
}

TForm1::~TForm1()
{
    // Done by hand because the QObject base deletes remaining children only after this class's own
    // members, the job table among them, have been destroyed. The last save needs the table too,
    // so it comes before the delete.
    jobListKeeper_->SaveAtEnd();
    delete jobListKeeper_;  // before the rows it reads go
}

JobListView& TForm1::ListView1() const { return *ui_->ListView1; }

void TForm1::BuildJobList() { ui_->ListView1->ShowJobs(&jobListModel_); }

QMenu* TForm1::PopupListView1() const { return menus_->PopupListView1(); }

void TForm1::SetStatusPanelText(int panel, const QString& text) { menus_->SetStatusPanelText(panel, text); }

QString TForm1::StatusPanelText(int panel) const { return menus_->StatusPanelText(panel); }

void TForm1::GiveButtonsPictures()
{
    // Theme icons where the desktop has them; the style's own pictures always exist.
    auto picture = [this](const char* themeName, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QString::fromLatin1(themeName), style()->standardIcon(fallback));
    };
    ui_->AddFileButton->setIcon(picture("list-add", QStyle::SP_DialogOpenButton));
    ui_->StopConvertButton->setIcon(picture("media-playback-stop", QStyle::SP_MediaStop));
    ui_->ConvertNowButton->setIcon(picture("media-playback-start", QStyle::SP_MediaPlay));
    ui_->RemoveButton->setIcon(picture("list-remove", QStyle::SP_DialogCancelButton));
    ui_->ClearAllButton->setIcon(picture("edit-clear", QStyle::SP_TrashIcon));
    ui_->ButtonBrowseForFolder->setIcon(picture("folder-open", QStyle::SP_DirOpenIcon));
    ui_->ButtonStopSmall->setIcon(picture("process-stop", QStyle::SP_BrowserStop));
}

void TForm1::ConnectHandlers()
{
    connect(ui_->AddFileButton, &QToolButton::clicked, this, &TForm1::AddFileButtonClick);
    connect(ui_->StopConvertButton, &QToolButton::clicked, this, &TForm1::StopConvertButtonClick);
    connect(ui_->ConvertNowButton, &QToolButton::clicked, this, &TForm1::ConvertNowButtonClick);
    connect(ui_->RemoveButton, &QToolButton::clicked, this, &TForm1::DeleteSelectedItem1Click);
    connect(ui_->ClearAllButton, &QToolButton::clicked, this, &TForm1::ClearAllItems1Click);
    connect(ui_->ListView1, &QWidget::customContextMenuRequested, menus_, &WindowMenus::PopUpAt);
    connect(ui_->ListView1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ListView1DblClick(index.row()); });
    // activated is sent only when the user picks an entry. Code that sets the combo box itself
    // must see to it that the format is applied.
    connect(ui_->ComboOutputFormat, &QComboBox::activated, this, &TForm1::ComboOutputFormatChange);
    connect(ui_->ButtonBrowseForFolder, &QToolButton::clicked, this, &TForm1::ButtonBrowseForFolderClick);
    // Unlike activated above, valueChanged is also sent when code moves the slider, so the caption
    // follows either way.
    connect(ui_->TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(ui_->ButtonStopSmall, &QPushButton::clicked, this, &TForm1::ButtonStopSmallClick);
    connect(countdown_->Timer(), &QTimer::timeout, this, &TForm1::TimerShutdown2Timer);
    connect(ui_->AddFiles1, &QAction::triggered, this, &TForm1::AddFiles1Click);
    connect(ui_->Convert1, &QAction::triggered, this, &TForm1::Convert1Click);
    connect(ui_->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui_->SetGeneralOptions1, &QAction::triggered, this, &TForm1::SetGeneralOptions1Click);
    connect(ui_->OpenHelpFile1, &QAction::triggered, this, &TForm1::OpenHelpFile1Click);
    connect(ui_->VisitOurWebsite1, &QAction::triggered, this, &TForm1::VisitOurWebsite1Click);
    connect(ui_->About1, &QAction::triggered, this, &TForm1::About1Click);
    // A label has no signal for the mouse entering it, so eventFilter watches for that event.
    ui_->Label1->installEventFilter(this);
}

// Belongs to construction: setWindowFlags hides a window that is already visible. The rows are
// fitted inside a width that stays fixed, so what they gain must come from an elastic control or
// from free space.
void TForm1::FixWindowGeometry()
{
    // The client area below the menu is fixed; the window only offers minimize and close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui_->StatusBar1->setFixedHeight(ui_->StatusBar1->sizeHint().height());
    FitToTexts(
        {ui_->AddFileButton, ui_->StopConvertButton, ui_->ConvertNowButton, ui_->RemoveButton, ui_->ClearAllButton});
    // Edit1 gives up what the three controls before it gain, so the row still ends where it was
    // drawn to end.
    FitToTexts({ui_->Label2, ui_->ComboOutputFormat, ui_->Label1}, ui_->Edit1);
    // A field is found as the buddy of its label and moves right by what the label gained. Labels
    // without a buddy stay as drawn.
    for (const QGroupBox* group : {ui_->GroupBoxVideo, ui_->GroupBoxAudio, ui_->GroupBoxGeneral})
        for (QLabel* label : group->findChildren<QLabel*>())
            if (QWidget* field = label->buddy()) FitToTexts({label, field});
    // The menu bar's height depends on the font, so it is added to the fixed client height: a menu
    // 25 high gives a window of 765 by 537.
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TForm1::FormCreate()
{
    // Child widgets do not inherit the tool tip duration, so it is set on each one. A widget made
    // after this loop keeps Qt's default.
    for (QWidget* widget : findChildren<QWidget*>()) widget->setToolTipDuration(HintHidePauseMs);
    setToolTipDuration(HintHidePauseMs);
    // AppFolder came with the constructor, the settings with the panel.
    startingUp_ = true;
    help_ = std::make_unique<HelpMenu>(*this, HelpFileIn(state_.appFolder));
    platform::RunRegScript(state_.appFolder);
}

// Runs again if the window is hidden and shown once more. The format is then applied again, but
// the restore offer is not repeated.
void TForm1::FormShow()
{
    startingUp_ = false;
    ApplyOutputFormat();
    // Once the window stands behind the question, and before files named on the command line.
    if (restoreOffered_) return;
    // Set before the timer is queued, so a second show cannot queue a second offer.
    restoreOffered_ = true;
    // The keeper is the timer's context object: if it is deleted before the timer fires, the call
    // is dropped.
    QTimer::singleShot(0, jobListKeeper_, [this] {
        settingsFile_->TellProblem(*prompt_);  // first: it is why the settings are not the user's
        jobListKeeper_->OfferRestore();
    });
}

void TForm1::KeepJobList()
{
    // The prompt and the running state are handed over as functions, not values. A prompt put in
    // later by SetPrompt is therefore the one used, and the running state is the one at the moment
    // of asking.
    KeptWindow kept{&jobListModel_,
                    jobs_,
                    settings_->OutputFormatSelector(),
                    [this](const std::string& format) { settings_->ChooseOutputFormat(format); },
                    [this]() -> core::Prompt& { return *prompt_; },
                    [this] { return ConversionRunning(); }};
    jobListKeeper_ = new JobListKeeper(state_.appFolder, std::move(kept), this);
}

// A pending countdown blocks closing just as a batch does, which is why AgreeToSessionEnd has to
// cancel it when the session ends.
bool TForm1::FormCloseQuery() const { return !ConversionRunning() && !countdown_->Pending(); }

void TForm1::FormClose()
{
    SaveSettings();
    jobListKeeper_->SaveNow();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored, and must not repeat the start-up steps.
    if (!event->spontaneous()) FormShow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Only sets the tool tip's text on entry. The event still goes to the base class, so the label
    // handles it as usual.
    if (watched == ui_->Label1 && event->type() == QEvent::Enter) Label1MouseEnter();
    return QMainWindow::eventFilter(watched, event);
}

// Completes what the constructor had to leave open. Until this has run, SaveSettings and
// LoadSettings do nothing and CommandBuilder() throws, so no conversion can be set up.
void TForm1::AttachOptionsWindow(TForm4* form4)
{
    form4_ = form4;
    settings_->AttachOptionsWindow(*form4);
    // The constructor joined the settings to the lock before the options window existed. The call
    // is repeated now that its check boxes belong to them.
    settings_->JoinLock(menus_->Lockable());
    AttachCommandBuilder();
}

void TForm1::LockControls() { menus_->LockControls(); }

void TForm1::UnlockControls() { menus_->UnlockControls(); }

// The result goes unchanged to the engine as the answer to RequiredFilesMissing, so its meaning
// must stay in step with that question. The check itself gets all it needs as values and functions
// and knows nothing of this window.
bool TForm1::CheckRequiredFiles()
{
    core::RequiredFilesCheck check;
    check.appFolder = state_.appFolder;
    check.requiredNames = platform::RequiredFiles();
    check.fileExists = platform::FileExists;
    check.prompt = prompt_;
    check.unlockControls = [this] { UnlockControls(); };
    return core::CheckRequiredFiles(check);
}

void TForm1::CheckAllItems1Click() { core::CheckAllItems(jobs_); }

void TForm1::UncheckAllItems1Click() { core::UncheckAllItems(jobs_); }

// Works on the selected row, whether or not it is ticked.
void TForm1::DeleteSelectedItem1Click() { core::DeleteSelectedItem(jobs_, ui_->ListView1->SelectedRow()); }

void TForm1::ClearAllItems1Click() { core::ClearAllItems(jobs_); }

// click() does nothing while the button is disabled, so the small button obeys the same lock as
// the one it stands for.
void TForm1::ButtonStopSmallClick() { ui_->StopConvertButton->click(); }

void TForm1::AddFiles1Click() { ui_->AddFileButton->click(); }

// SwitchBatchCommands disables the button during a batch, so this entry then has no effect, even
// if the entry itself is still enabled.
void TForm1::Convert1Click() { ui_->ConvertNowButton->click(); }

void TForm1::Exit1Click()
{
    // Ends the program at once: no close query, no FormClose, so nothing is saved on this path.
    QCoreApplication::exit(0);
}

void TForm1::SetGeneralOptions1Click()
{
    if (form4_) form4_->show();
}

// Takes the text at the moment the mouse enters, so nothing has to update the tip when Edit1
// changes.
void TForm1::Label1MouseEnter() { ui_->Label1->setToolTip(ui_->Edit1->text()); }

void TForm1::ApplyOutputFormat() { settings_->ApplyOutputFormat(); }

void TForm1::ComboOutputFormatChange() { ApplyOutputFormat(); }

void TForm1::TrackBar1Change() { settings_->ShowVolumeCaption(); }

void TForm1::SaveSettings()
{
    if (form4_) settingsFile_->Save(*form4_, *prompt_);  // half of the settings live in the options window
}

void TForm1::LoadSettings()
{
    if (form4_) settingsFile_->Load(*form4_);
}

std::string TForm1::SettingsFileToWrite() const { return settingsFile_->FileToWrite(); }

void TForm1::AttachCommandBuilder() { commandWiring_ = std::make_unique<CommandWiring>(state_); }

const core::CommandBuilder& TForm1::CommandBuilder()
{
    // The constructor of ConversionLink calls this, so the first use of Conversion() also fails
    // here if the options window is not attached.
    if (!commandWiring_) throw std::logic_error("the options window is not attached yet");
    return commandWiring_->builder;
}

// The row must be one the table holds. Blanks around the source path are trimmed, while the output
// is taken as it stands. StartBatch passes one sheet for all its rows, so the jobs of a batch
// share the same settings.
core::Job TForm1::JobOfRow(int row, const core::ChoiceSheet& settings)
{
    const core::JobRecord& record = jobs_.Record(row);
    return core::MakeJob({record.id, core::TrimBlanks(record.source), record.subItems[core::OutputColumn],
                          record.ticked, record.subItems[core::VideoSizeColumn], record.throughFolder},
                         settings, settings.VolumeFactor());
}

core::Job TForm1::JobOfRow(int row) { return JobOfRow(row, settings_->Sheet()); }

// The power-off countdown (power_off_countdown.h).
void TForm1::StartShutdownCountdown() { countdown_->Start(); }

void TForm1::TimerShutdown2Timer() { countdown_->Tick(); }

void TForm1::AgreeToSessionEnd() { countdown_->Cancel(); }

QTimer* TForm1::TimerShutdown2() { return countdown_->Timer(); }

// The Help menu (help_menu.h).
const std::string& TForm1::HelpFile() const { return help_->HelpFile(); }

void TForm1::OpenHelpFile1Click() { help_->OpenHelpFile(); }

void TForm1::VisitOurWebsite1Click() { help_->VisitOurWebsite(); }

void TForm1::About1Click() { help_->ShowAbout(); }

// What became of each job (outcome_presenter.h) and files from outside (file_drop_target.h).
QString TForm1::JobToolTip(int row) { return outcomes_->JobToolTip(row); }

void TForm1::BatchEnded() { outcomes_->BatchEnded(); }

const std::string& TForm1::LastReportPath() const { return outcomes_->LastReportPath(); }

void TForm1::ListView1DblClick(int row) { batchEnd_->OpenFolderOfDoneJob(row); }

void TForm1::AddGivenPaths(const std::vector<std::string>& paths) { dropTarget_->AddGivenPaths(paths); }

void TForm1::AddFilesWhenShown(const std::vector<std::string>& paths) { dropTarget_->AddFilesWhenShown(paths); }

}  // namespace app
