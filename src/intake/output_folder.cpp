/*
 * The busy check comes before the dialog opens, and a dialog that returns no value skips SetText.
 */
#include "intake/output_folder.h"

namespace intake {

void ChooseOutputFolder(bool analysisWindowVisible, bool conversionRunning, core::FileDialogs& dialogs,
                        core::TextField& outputFolder)
{
    if (analysisWindowVisible || conversionRunning) return;
    if (const std::optional<std::string> folder = dialogs.BrowseForFolder(FolderDialogHeadline))
        outputFolder.SetText(*folder);
}

}  // namespace intake
