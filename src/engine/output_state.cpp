/*
 * Combines a size look-up with an existence check; a failed look-up is reported before anything
 * else is judged.
 */
#include "engine/output_state.h"

#include "platform/file_status.h"
#include "platform/platform.h"

namespace engine {

core::OutputState OutputStateOf(const std::string& path)
{
    const platform::FileSize size = platform::LookUpFileSize(path);
    if (size.outcome == platform::LookUp::Failed) return core::OutputState::LookUpFailed;
    // The second check makes a folder of that name count as Missing.
    if (size.outcome == platform::LookUp::Missing || !platform::FileExists(path)) return core::OutputState::Missing;
    return size.bytes == 0 ? core::OutputState::Empty : core::OutputState::Written;
}

}  // namespace engine
