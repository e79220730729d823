/*
 * Builds the options dialog and passes its changes on to the main window, through which the
 * settings are reached. The constructor sets starting values, connects the handlers and only then
 * loads the settings through FormCreate, so a loaded shut-down or drop-down value that differs
 * from its starting value runs the same handler as a user's change. The shut-down box asks for
 * confirmation unless the main window is still starting up.
 */
#include "app/options_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/form1.h"
#include "app/settings_panel.h"
#include <QCoreApplication>
#include "core/user_text.h"
#include "platform/platform.h"

namespace app {

namespace {
constexpr const char* ShutDownQuestion = USER_TEXT(
    "Your computer will automatically shutdown after all \n\rconversions jobs are completed. Do you want to continue?");
constexpr const char* ShutDownQuestionCaption = USER_TEXT("Confirm");
constexpr int MinDropDownItems = 26;
constexpr int MaxDropDownItems = 47;
constexpr int StartDropDownItems = 27;
}  // namespace

// The check boxes and the jobs field get their parent when they are laid out; spinEdit1_ joins no
// layout, so it is given this window as its parent at once.
TForm4::TForm4(TForm1* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      mainWindow_(mainWindow),
      checkBoxOverWrite_(
          new QCheckBox(QCoreApplication::translate("TForm4", "Overwrite Existing File With The Same Name"))),
      checkBoxShutDown_(new QCheckBox(
          QCoreApplication::translate("TForm4", "Shut Down Computer After All Conversion Jobs Are Done "))),
      checkBoxKeepFolders_(new QCheckBox(QCoreApplication::translate("TForm4", "Keep folder structure"))),
      spinEdit1_(new QSpinBox(this)), spinJobsAtATime_(new QSpinBox)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QCoreApplication::translate("TForm4", "Additional Options"));
    setFont(mainWindow->font());
    setModal(false);
    checkBoxOverWrite_->setObjectName(QStringLiteral("CheckBoxOverWrite"));
    checkBoxShutDown_->setObjectName(QStringLiteral("CheckBoxShutDown"));
    checkBoxKeepFolders_->setObjectName(QStringLiteral("CheckBoxKeepFolders"));
    checkBoxKeepFolders_->setToolTip(QCoreApplication::translate(
        "TForm4",
        "Files added through a folder are written to the output folder in that folder's own "
        "sub-folders"));

    // The spaces around the title are part of the text looked up in the translations; without them
    // the lookup would miss.
    auto* group = new QGroupBox(QCoreApplication::translate("TForm4", " Additional Options "), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(checkBoxOverWrite_);
    groupLayout->addWidget(checkBoxShutDown_);
    groupLayout->addWidget(checkBoxKeepFolders_);
    // Up to one job a processor: more would only share the processors.
    spinJobsAtATime_->setObjectName(QStringLiteral("SpinJobsAtATime"));
    // The field holds later values to this range: with 4 processors, a setting of 8 becomes 4.
    spinJobsAtATime_->setRange(1, platform::ProcessorCount());
    spinJobsAtATime_->setValue(1);
    auto* jobsLabel = new QLabel(QCoreApplication::translate("TForm4", "Jobs at a time"));
    jobsLabel->setBuddy(spinJobsAtATime_);
    auto* jobsRow = new QHBoxLayout;
    jobsRow->addWidget(jobsLabel);
    jobsRow->addWidget(spinJobsAtATime_);
    jobsRow->addStretch();
    groupLayout->addLayout(jobsRow);
    auto* done = new QPushButton(QCoreApplication::translate("TForm4", "Done"), this);
    done->setObjectName(QStringLiteral("Button1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(done, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The drop-down length is set from the settings file only, so its field and label stay out of sight.
    spinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    // A length of 60 set later becomes 47, and one of 10 becomes 26.
    spinEdit1_->setRange(MinDropDownItems, MaxDropDownItems);
    spinEdit1_->setValue(StartDropDownItems);
    spinEdit1_->hide();
    auto* spinLabel =
        new QLabel(QCoreApplication::translate("TForm4", "Number Of Drop Down Items in Output Format List"), this);
    spinLabel->setBuddy(spinEdit1_);
    spinLabel->hide();

    connect(checkBoxShutDown_, &QCheckBox::toggled, this, &TForm4::CheckBoxShutDownClick);
    connect(spinEdit1_, &QSpinBox::valueChanged, this, &TForm4::SpinEdit1Change);
    connect(done, &QPushButton::clicked, this, &TForm4::Button1Click);
    FormCreate();
}

void TForm4::FormCreate()
{
    // LoadSettings is not handed this window, so the main window has to know it before loading for
    // the values to reach these controls.
    mainWindow_->AttachOptionsWindow(this);
    mainWindow_->LoadSettings();
}

// Connected to toggled, which also fires when code changes the box, not only on a click.
void TForm4::CheckBoxShutDownClick()
{
    if (mainWindow_->StartingUp()) {
        // The settings file may check the box at start-up; that asks nothing.
        mainWindow_->EndStartingUp();
        return;
    }
    // Clearing the box needs no confirmation. This return also ends the nested call made when a
    // refused question clears the box below.
    if (!checkBoxShutDown_->isChecked()) return;
    const core::PromptAnswer answer = mainWindow_->Prompt().Ask(ShutDownQuestion, ShutDownQuestionCaption,
                                                                core::PromptButtons::YesNo, core::PromptIcon::Question);
    if (answer != core::PromptAnswer::Yes) checkBoxShutDown_->setChecked(false);  // runs this again: box clear
}

void TForm4::SpinEdit1Change()
{
    // Runs only when the value really changes: loading 27, the starting value, reaches neither
    // call.
    mainWindow_->Settings().SetDropDownRows(spinEdit1_->value());
    mainWindow_->ApplyOutputFormat();
}

// Closing only hides the dialog, as it does not ask to be deleted on close, so its controls keep
// their values for the next batch.
void TForm4::Button1Click() { close(); }

}  // namespace app
