#pragma once
// Choosing the output folder with the folder dialog.

#include "core/controls.h"
#include "core/user_text.h"

namespace intake {

inline constexpr const char* FolderDialogHeadline = USER_TEXT("Choose the required output directory below :");

// Does nothing while files are being analysed (the analysis window shows) or a conversion runs.
// Otherwise asks for a folder; the chosen folder's path replaces the text of the output folder
// field, and cancelling leaves it as it was.
void ChooseOutputFolder(bool analysisWindowVisible, bool conversionRunning, core::FileDialogs& dialogs,
                        core::TextField& outputFolder);

}  // namespace intake
