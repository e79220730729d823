#include "intake/output_folder.h"

namespace intake {

void ChooseOutputFolder(bool analysisWindowVisible, bool conversionRunning, core::FileDialogs& dialogs,
                        core::TextField& edit1)
{
    if (analysisWindowVisible || conversionRunning) return;
    if (const std::optional<std::string> folder = dialogs.BrowseForFolder(FolderDialogHeadline)) edit1.SetText(*folder);
}

}  // namespace intake
