/*
 * Looks for the required names under the program folder, stopping at the first one absent, and
 * reports the result to the user and the caller.
 */
#include "core/required_files.h"

namespace core {

bool CheckRequiredFiles(const RequiredFilesCheck& check)
{
    bool missing = false;
    for (const std::string& name : check.requiredNames) {
        if (!check.fileExists(check.appFolder + name)) {
            missing = true;
            break;
        }
    }
    // Without a prompt the result is still returned, just not shown.
    if (missing && check.prompt) {
        check.prompt->Ask(MissingFileText, InformationCaption, PromptButtons::Ok, PromptIcon::Information);
    }
    if (check.unlockControls) check.unlockControls();
    return missing;
}

}  // namespace core
