#pragma once
// Whether an output folder takes new files, in the words every host shows (the names themselves are
// claimed by the engine, engine/output_claims.h).

#include <string>

#include "core/output_naming.h"
#include "platform/output_reservation.h"

namespace intake {

// Empty when this user can make files in the folder; otherwise why not, in the same words.
std::string OutputFolderProblem(const std::string& folder);

}  // namespace intake
