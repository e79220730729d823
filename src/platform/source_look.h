#pragma once
// A look at a job's source as the program is about to read it: what the path names, whether this
// user may open it, and its size. core::JudgeSource tells what that means for the job.

#include <string>

#include "core/source_check.h"

namespace platform {

// Follows symbolic links, as reading the source would. Opens a regular file for reading and closes
// it again, so that a file this user may not read is found out before any encoder starts; nothing
// else is opened, so a named pipe cannot hold the caller.
core::SourceFacts LookAtSource(const std::string& path);

}  // namespace platform
