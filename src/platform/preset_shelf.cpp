/*
 * Keeps presets as files in one folder, holding nothing in memory but the folder's path, so each
 * call sees the disk as it is then. PathOf turns a preset name into its file, and Names goes the
 * other way from the files found. Load and Save share core::ReadPreset, so a sheet is saved only
 * if the reader accepts its text.
 */
#include "platform/preset_shelf.h"

#include <algorithm>

#include "core/name_order.h"
#include "core/preset_name.h"
#include "platform/folder_listing.h"
#include "platform/settings_storage.h"

namespace platform {

std::string UserPresetsFolder() { return UserSettingsFolder() + "/presets"; }

std::vector<std::string> PresetShelf::Names() const
{
    std::vector<std::string> names;
    // A folder that cannot be listed counts as empty. value_or returns a vector of its own, which
    // the loop keeps alive.
    for (const FolderEntry& entry : ListFolder(folder_).value_or(std::vector<FolderEntry>{}))
        if (const std::optional<std::string> name = core::PresetNameOfFile(entry.name); name && entry.isFile)
            names.push_back(*name);
    std::sort(names.begin(), names.end(), core::NaturalLess);
    return names;
}

std::optional<std::string> PresetShelf::Kept(const std::string& name) const
{
    // PathOf does not come through here: it uses the spelling it is given, so a caller after the
    // kept file passes on the name returned here.
    const std::vector<std::string> names = Names();
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& kept) { return core::SamePresetName(kept, name); });
    return found == names.end() ? std::nullopt : std::optional<std::string>(*found);
}

core::PresetRead PresetShelf::Load(const std::string& name, const core::ChoiceSheet& current) const
{
    const WholeFile file = ReadWholeFile(PathOf(name), core::MaxPresetFileBytes);
    switch (file.outcome) {
    case WholeFile::Outcome::Read: return core::ReadPreset(file.content, current);
    case WholeFile::Outcome::TooLarge: return {std::nullopt, core::PresetTooLarge()};
    case WholeFile::Outcome::Failed: break;
    }
    return {std::nullopt, core::PresetUnreadable(file.error)};
}

core::TextWithFigures PresetShelf::Save(const std::string& name, const core::ChoiceSheet& sheet) const
{
    // No preset is written that could not be applied again (settings without a format, say).
    const std::string text = core::PresetText(sheet);
    // Checked before the write, so a refused sheet leaves an earlier file untouched.
    if (core::PresetRead check = core::ReadPreset(text, sheet); !check.sheet) return check.problem;
    std::string error;
    if (ReplaceFileContent(PathOf(name), text, error)) return {};
    return core::PresetNotWritten(PathOf(name), error);
}

bool PresetShelf::Remove(const std::string& name) const { return RemoveFile(PathOf(name)); }

std::string PresetShelf::PathOf(const std::string& name) const { return folder_ + "/" + core::PresetFileName(name); }

}  // namespace platform
