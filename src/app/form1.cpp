#include "app/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include "app/about_box.h"
#include "app/accessible_names.h"
#include "app/conversion_link.h"
#include "app/command_wiring.h"
#include "app/job_list_keeper.h"
#include "app/options_window.h"
#include "app/qt_controls.h"
#include "app/secondary_windows.h"
#include "app/settings_panel.h"
#include "app/ui_form1.h"
#include "core/choice_lists.h"
#include "core/job_list.h"
#include "core/required_files.h"
#include "core/startup_choices.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int ClientWidth = 765;
constexpr int ClientHeight = 512;
constexpr int HintHidePauseMs = 30000;

constexpr int StatusPanelWidths[] = {150, 200, 50};

}  // namespace

TForm1::TForm1(std::string appFolder, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), jobListModel_(jobs_), clearAllButton_(nullptr),
      removeButton_(nullptr), addFiles1_(nullptr), convert1_(nullptr), exit1_(nullptr), openHelpFile1_(nullptr),
      visitOurWebsite1_(nullptr), about1_(nullptr), setGeneralOptions1_(nullptr), messageBoxPrompt_(this),
      qtFileDialogs_(this)
{
    ui_->setupUi(this);
    state_.AppFolder = std::move(appFolder);

    clearAllButton_ = WidgetSwitch(ui_->ClearAllButton);
    removeButton_ = WidgetSwitch(ui_->RemoveButton);
    addFiles1_ = ActionSwitch(ui_->AddFiles1);
    convert1_ = ActionSwitch(ui_->Convert1);
    exit1_ = ActionSwitch(ui_->Exit1);
    openHelpFile1_ = ActionSwitch(ui_->OpenHelpFile1);
    visitOurWebsite1_ = ActionSwitch(ui_->VisitOurWebsite1);
    about1_ = ActionSwitch(ui_->About1);
    setGeneralOptions1_ = ActionSwitch(ui_->SetGeneralOptions1);

    lockable_.clearAllButton = &clearAllButton_;
    lockable_.removeButton = &removeButton_;
    lockable_.menuAddFiles = &addFiles1_;
    lockable_.menuConvert = &convert1_;
    lockable_.menuExit = &exit1_;
    lockable_.menuOpenHelpFile = &openHelpFile1_;
    lockable_.menuVisitWebsite = &visitOurWebsite1_;
    lockable_.menuAbout = &about1_;
    lockable_.menuSetAdditionalOptions = &setGeneralOptions1_;
    // The settings as they start: the lists filled, the first format applied, the default folder.
    settings_ = new SettingsPanel(*ui_, jobs_, this);
    settings_->JoinLock(lockable_);

    BuildJobList();
    BuildPopupMenu();
    BuildStatusBar();
    GiveButtonsPictures();
    NameControlsForAssistiveTools(this);
    KeepReadableWhenDisabled(ui_->Edit1);
    BuildOutcomeFeatures();
    BuildDropTarget();
    timerShutdown2_.setInterval(1000);
    ConnectHandlers();
    FixWindowGeometry();
    FormCreate();
    KeepJobList();
}

TForm1::~TForm1()
{
    jobListKeeper_->SaveAtEnd();
    delete jobListKeeper_;  // before the rows it reads go
}

JobListView& TForm1::ListView1() const { return *ui_->ListView1; }

void TForm1::BuildJobList() { ui_->ListView1->ShowJobs(&jobListModel_); }

void TForm1::BuildPopupMenu()
{
    popupListView1_ = new QMenu(this);
    popupListView1_->setObjectName("PopupListView1");
    auto add = [this](const char* name, const char* text, void (TForm1::*handler)()) {
        QAction* action = popupListView1_->addAction(QCoreApplication::translate("JobList", text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    add("CheckAllItems1", QT_TRANSLATE_NOOP("JobList", "Check All Items"), &TForm1::CheckAllItems1Click);
    add("UncheckAllItems1", QT_TRANSLATE_NOOP("JobList", "Uncheck All Items"), &TForm1::UncheckAllItems1Click);
    popupListView1_->addSeparator();
    add("DeleteSelectedItem1", QT_TRANSLATE_NOOP("JobList", "Remove Selected Item"), &TForm1::DeleteSelectedItem1Click);
    add("ClearAllItems1", QT_TRANSLATE_NOOP("JobList", "Clear All Items"), &TForm1::ClearAllItems1Click);
}

void TForm1::BuildStatusBar()
{
    for (int panel = 0; panel < 3; ++panel) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(panel));
        // At least as wide as it always was, and wider for a text that needs it (the jobs skipped).
        label->setMinimumWidth(StatusPanelWidths[panel]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // No accessible name of its own: screen readers then read the panel's text.
        ui_->StatusBar1->addWidget(label);
        statusPanels_[panel] = label;
    }
    SetStatusPanelText(0, QCoreApplication::translate("StatusBar", "Ready"));
    // A passing message (a refused drop, for one) is drawn over the panels and hides them: the bar
    // itself then carries it, so that screen readers read the message and not the hidden "Ready".
    connect(ui_->StatusBar1, &QStatusBar::messageChanged, this,
            [this](const QString& message) { ui_->StatusBar1->setAccessibleName(message); });
}

void TForm1::SetStatusPanelText(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

QString TForm1::StatusPanelText(int panel) const { return statusPanels_[panel]->text(); }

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
    connect(ui_->ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupListView1_->popup(ui_->ListView1->viewport()->mapToGlobal(at)); });
    connect(ui_->ComboOutputFormat, &QComboBox::activated, this, &TForm1::ComboOutputFormatChange);
    connect(ui_->ButtonBrowseForFolder, &QToolButton::clicked, this, &TForm1::ButtonBrowseForFolderClick);
    connect(ui_->TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(ui_->ButtonStopSmall, &QPushButton::clicked, this, &TForm1::ButtonStopSmallClick);
    connect(&timerShutdown2_, &QTimer::timeout, this, &TForm1::TimerShutdown2Timer);
    connect(ui_->AddFiles1, &QAction::triggered, this, &TForm1::AddFiles1Click);
    connect(ui_->Convert1, &QAction::triggered, this, &TForm1::Convert1Click);
    connect(ui_->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui_->SetGeneralOptions1, &QAction::triggered, this, &TForm1::SetGeneralOptions1Click);
    connect(ui_->OpenHelpFile1, &QAction::triggered, this, &TForm1::OpenHelpFile1Click);
    connect(ui_->VisitOurWebsite1, &QAction::triggered, this, &TForm1::VisitOurWebsite1Click);
    connect(ui_->About1, &QAction::triggered, this, &TForm1::About1Click);
    ui_->Label1->installEventFilter(this);
}

void TForm1::FixWindowGeometry()
{
    // The client area below the menu is fixed; the window only offers minimize and close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui_->StatusBar1->setFixedHeight(ui_->StatusBar1->sizeHint().height());
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TForm1::FormCreate()
{
    for (QWidget* widget : findChildren<QWidget*>()) widget->setToolTipDuration(HintHidePauseMs);
    setToolTipDuration(HintHidePauseMs);
    // AppFolder came with the constructor, the settings with the panel.
    state_.StartingUp = true;
    state_.AnalysisRunning = false;
    helpFile_ = state_.AppFolder + "help/index.html";
    timerShutdown2_.stop();
    platform::RunRegScript(state_.AppFolder);
}

void TForm1::FormShow()
{
    state_.StartingUp = false;
    ApplyOutputFormat();
    // Once the window stands behind the question, and before files named on the command line.
    if (restoreOffered_) return;
    restoreOffered_ = true;
    QTimer::singleShot(0, jobListKeeper_, [this] {
        TellSettingsProblem();  // first: it is why the settings are not the user's
        jobListKeeper_->OfferRestore();
    });
}

void TForm1::KeepJobList()
{
    KeptWindow kept{&jobListModel_,
                    jobs_,
                    settings_->OutputFormatSelector(),
                    [this](const std::string& format) { settings_->ChooseOutputFormat(format); },
                    [this]() -> core::Prompt& { return *prompt_; },
                    [this] { return bool(state_.ConversionRunning); }};
    jobListKeeper_ = new JobListKeeper(state_.AppFolder, std::move(kept), this);
}

bool TForm1::FormCloseQuery() const { return !state_.ConversionRunning && !state_.ShutdownPending; }

void TForm1::FormClose()
{
    SaveSettings();
    jobListKeeper_->SaveNow();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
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
    if (watched == ui_->Label1 && event->type() == QEvent::Enter) Label1MouseEnter();
    if (watched == ui_->ListView1->viewport() && (ListView1ViewportEvent(event) || ListView1DropEvent(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::AttachOptionsWindow(TForm4* form4)
{
    form4_ = form4;
    settings_->AttachOptionsWindow(*form4);
    settings_->JoinLock(lockable_);
    AttachCommandBuilder();
}

void TForm1::LockControls() { core::LockControls(lockable_); }

void TForm1::UnlockControls() { core::UnlockControls(lockable_); }

bool TForm1::CheckRequiredFiles()
{
    core::RequiredFilesCheck check;
    check.appFolder = state_.AppFolder;
    check.requiredNames = platform::RequiredFiles();
    check.fileExists = platform::FileExists;
    check.prompt = prompt_;
    check.unlockControls = [this] { UnlockControls(); };
    return core::CheckRequiredFiles(check);
}

void TForm1::CheckAllItems1Click() { core::CheckAllItems(jobs_); }

void TForm1::UncheckAllItems1Click() { core::UncheckAllItems(jobs_); }

void TForm1::DeleteSelectedItem1Click() { core::DeleteSelectedItem(jobs_, ui_->ListView1->SelectedRow()); }

void TForm1::ClearAllItems1Click() { core::ClearAllItems(jobs_); }

void TForm1::ButtonStopSmallClick() { ui_->StopConvertButton->click(); }

void TForm1::AddFiles1Click() { ui_->AddFileButton->click(); }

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

void TForm1::About1Click()
{
    if (auto* about = findChild<TFormAbout*>(QString(), Qt::FindDirectChildrenOnly)) about->exec();
}

void TForm1::Label1MouseEnter() { ui_->Label1->setToolTip(ui_->Edit1->text()); }

}  // namespace app
