#include "intake/output_names.h"

#include "platform/platform.h"

namespace intake {

using Kind = platform::NameRefusal::Kind;

core::NameLook NameLookOf(const platform::NameRefusal& refusal, const std::string& path)
{
    switch (refusal.kind) {
    case Kind::None: return {};
    case Kind::InUse: return {core::NameLook::Answer::Taken, {}};
    case Kind::NameTooLong: return {core::NameLook::Answer::Unusable, core::NameTooLongText};
    case Kind::FolderRefused: break;
    }
    return {core::NameLook::Answer::Unusable, core::CannotWriteIntoText(platform::FolderOf(path), refusal.systemWords)};
}

core::NameLook LookAtOutputName(const std::string& path) { return NameLookOf(platform::LookAtOutputName(path), path); }

std::string OutputFolderProblem(const std::string& folder)
{
    const platform::NameRefusal refusal = platform::FolderRefusal(folder);
    if (refusal.kind == Kind::None) return {};
    return core::CannotWriteIntoText(folder, refusal.systemWords);
}

}  // namespace intake
