/*
 * Turns the platform layer's refusal of a folder into the user's message, carrying the system's
 * own words along.
 */
#include "intake/output_names.h"

#include "platform/platform.h"

namespace intake {

using Kind = platform::NameRefusal::Kind;

std::string OutputFolderProblem(const std::string& folder)
{
    const platform::NameRefusal refusal = platform::FolderRefusal(folder);
    if (refusal.kind == Kind::None) return {};
    return core::CannotWriteIntoText(folder, refusal.systemWords);
}

}  // namespace intake
