/*
 * Adds a second way to fill the job list, by folder, wherever "Add Files" is offered. The
 * constructor places one shared action in the File menu and in the button's popup, and ties its
 * enabled state to that of "Add Files". Triggering it asks for a folder and hands the choice to
 * the form.
 */
#include "app/add_folder.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/form1.h"
#include "app/translations.h"
#include "app/ui_form1.h"
#include "core/user_text.h"

namespace app {

namespace {
constexpr const char* AddFolderHeadline = USER_TEXT("Choose the folder whose media files to add :");
}  // namespace

AddFolderChoice::AddFolderChoice(TForm1& form, Ui::TForm1& ui)
    : QObject(&form), form_(form), addFolder1_(new QAction(QCoreApplication::translate("TForm1", "Add Folder"), &form))
{
    addFolder1_->setObjectName(QStringLiteral("AddFolder1"));
    const QList<QAction*> fileItems = ui.File1->actions();
    const qsizetype addFiles = fileItems.indexOf(ui.AddFiles1);
    // With "Add Files" at index 0 of 3, the action goes before item 1; at index 2 there is no next
    // item, and the null pointer appends it.
    ui.File1->insertAction(addFiles + 1 < fileItems.size() ? fileItems[addFiles + 1] : nullptr, addFolder1_);

    // A click of the button still adds files; its arrow offers both ways.
    auto* choices = new QMenu(ui.AddFileButton);
    choices->addAction(ui.AddFiles1);
    choices->addAction(addFolder1_);
    ui.AddFileButton->setMenu(choices);
    ui.AddFileButton->setPopupMode(QToolButton::MenuButtonPopup);

    // Whatever keeps files from being added keeps folders out as well.
    addFolder1_->setEnabled(ui.AddFiles1->isEnabled());
    connect(ui.AddFiles1, &QAction::enabledChanged, addFolder1_, &QAction::setEnabled);
    connect(addFolder1_, &QAction::triggered, this, &AddFolderChoice::AddFolder1Click);
}

void AddFolderChoice::AddFolder1Click()
{
    // A chooser left without a choice gives no value, and nothing is added.
    if (const std::optional<std::string> folder = form_.FileDialogs().BrowseForFolder(AddFolderHeadline))
        form_.AddGivenPaths({*folder});
}

}  // namespace app
