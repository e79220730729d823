// The settings file reader: any text applied to stand-ins of the controls it fills.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/fake_controls.h"
#include "core/format_catalogue.h"
#include "core/settings_file.h"
#include "core/startup_choices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fakes::FakeTextField folder;
    fakes::FakeCheck overwrite;
    fakes::FakeCheck shutDown;
    fakes::FakeSelector formats;
    fakes::FakeSelector letterBox;
    core::FillOutputFormatList(formats);
    core::FillLetterBoxChoices(letterBox);
    int dropDownItems = 8;
    core::SettingsControls controls{&folder,
                                    &overwrite,
                                    &shutDown,
                                    &formats,
                                    &letterBox,
                                    [&] { return dropDownItems; },
                                    [&](int rows) { dropDownItems = rows; }};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const core::SettingsLoad load = core::ApplySettingsFileText(text, controls);
    // A text that is no settings file changes nothing and says why.
    if (load == core::SettingsLoad::Refused &&
        (folder.text != "" || overwrite.checked || shutDown.checked || dropDownItems != 8 ||
         core::ReadSettingsFileText(text).problem == core::SettingsProblem::None))
        std::abort();
    if (load == core::SettingsLoad::Applied) {
        // What was read back must survive the next save and load unchanged.
        const std::string saved = core::SettingsFileText(controls);
        const std::string folderBefore = folder.text;
        const int formatBefore = formats.ItemIndex();
        if (core::ApplySettingsFileText(saved, controls) != core::SettingsLoad::Applied) std::abort();
        if (folder.text != folderBefore || formats.ItemIndex() != formatBefore) std::abort();
    }
    core::ParseSettingsInteger(text);
    return 0;
}
