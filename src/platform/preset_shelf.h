#pragma once
// The presets on disk: one file a preset in the presets folder of the user's configuration folder,
// named after the preset (core/preset_name.h), each replaced whole when it is saved.

#include <optional>
#include <string>
#include <vector>

#include "core/choice_menu.h"
#include "core/preset_file.h"

namespace platform {

// The user's presets folder: "presets" in UserSettingsFolder().
std::string UserPresetsFolder();

class PresetShelf {
public:
    explicit PresetShelf(std::string folder = UserPresetsFolder()) : folder_(std::move(folder)) {}

    // Every preset's name in the order a file manager lists names; none when the folder is missing.
    std::vector<std::string> Names() const;
    // The name under which a preset of that name is kept, in its own spelling of capitals; none when
    // no preset has that name.
    std::optional<std::string> Kept(const std::string& name) const;
    // The preset's settings on top of the current ones, or why it cannot be used.
    core::PresetRead Load(const std::string& name, const core::ChoiceSheet& current) const;
    // Writes the settings as the preset of that name (one without a problem), in place of any file
    // of its name, once they read back whole. Why not, when they were not written; else no text.
    core::TextWithFigures Save(const std::string& name, const core::ChoiceSheet& sheet) const;
    bool Remove(const std::string& name) const;
    std::string PathOf(const std::string& name) const;

private:
    std::string folder_;
};

}  // namespace platform
