#pragma once
// The file system's answers about output names, in the words every host shows: the window, which
// looks at one name at a time, and the console program, which claims its names.

#include <string>

#include "core/output_naming.h"
#include "platform/output_reservation.h"

namespace intake {

// The refusal of a name as the naming rule reads it: in use is Taken, any other refusal Unusable
// with its reason ("cannot write into FOLDER: permission denied", "the output name is too long").
core::NameLook NameLookOf(const platform::NameRefusal& refusal, const std::string& path);

// Looks at the name without claiming it.
core::NameLook LookAtOutputName(const std::string& path);

// Empty when this user can make files in the folder; otherwise why not, in the same words.
std::string OutputFolderProblem(const std::string& folder);

}  // namespace intake
