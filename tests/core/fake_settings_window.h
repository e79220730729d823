#pragma once
// The main window's settings area over fake controls, started as the window starts: letterbox on,
// the start-up lists, the first format applied. Tests pick formats and items by their texts and
// build encoder calls through the real command builder.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/command_builder.h"
#include "core/format_catalogue.h"
#include "core/format_selection.h"
#include "core/job_list.h"
#include "core/option_builders.h"
#include "core/run_state.h"
#include "core/startup_choices.h"
#include "core/text_rules.h"
#include "fake_controls.h"

namespace fakes {

struct FakeSettingsWindow {
    FakeSelector comboOutputFormat, comboVideoCodec, comboVideoSize, comboVideoBitrate, comboVideoFramerate,
        comboAudioCodec, comboAudioBitrate, comboAudioChannel, comboSamplingRate, comboAspectRatio, comboLetterBox;
    FakeTrackBar trackBar1;
    std::string label14 = "100%";
    FakeTextField edit1;
    FakeCheck checkBoxOverWrite;
    core::JobTable rows;
    core::RunState state;
    // What the window keeps of its settings beside its controls.
    std::string volumeFactor = "50";
    int selectedFormatIndex = 0;
    int dropDownItemCount = 0;
    int trackBarChanges = 0;

    // The file system the builds see: folders that exist, folders that can be made, files.
    std::set<std::string> folders, creatableFolders, files;
    std::map<std::string, std::string> unusableNames;  // name: why no file can be written under it
    std::vector<std::string> createdFolders;

    FakeSettingsWindow()
    {
        state.appFolder = "/opt/reelvane/";
        edit1.text = "/home/user/Video Files";
        folders.insert(edit1.text);
        checkBoxOverWrite.checked = true;
        trackBar1.onChange = [this] {
            ++trackBarChanges;
            const core::VolumeStep step = core::VolumeAt(trackBar1.Position());
            label14 = step.caption;
            volumeFactor = step.volumeFactor;
        };
        core::FillSelector(comboAudioChannel, core::choices::AudioChannels, 0);
        core::FillSelector(comboAspectRatio, core::choices::AspectRatios, 0);
        core::FillLetterBoxChoices(comboLetterBox);
        comboLetterBox.SetItemIndex(1);
        core::FillDefaultChoices({comboVideoSize, comboOutputFormat, comboVideoBitrate, comboAudioBitrate,
                                  comboSamplingRate, comboVideoFramerate, comboAudioCodec});
        selectedFormatIndex = comboOutputFormat.ItemIndex();
        Apply();
        dropDownItemCount = 27;
    }

    core::FormatSelectionControls SelectionControls()
    {
        return {comboOutputFormat,
                comboAudioChannel,
                trackBar1,
                comboAspectRatio,
                {comboVideoCodec, comboVideoSize, comboVideoBitrate, comboVideoFramerate, comboAudioCodec,
                 comboAudioBitrate, comboSamplingRate},
                rows};
    }

    void Apply() { core::ApplyOutputFormat(SelectionControls(), selectedFormatIndex, dropDownItemCount); }

    // The user picks a format by its item text.
    void ChooseFormat(const std::string& name)
    {
        comboOutputFormat.Select(name);
        Apply();
    }

    void AddRow(const std::string& source, const std::string& videoSize)
    {
        std::string key;
        core::SelectedFormatKey(comboOutputFormat, key);
        rows.Append(source, {videoSize, "25", "00:00:02", key, "", ""});
    }

    // The builder of these settings' jobs; over the fake file system unless another is given.
    core::CommandBuilder Builder(std::optional<core::OutputFileSystem> fileSystem = {})
    {
        if (fileSystem) return core::CommandBuilder(state, std::move(*fileSystem));
        core::OutputFileSystem fs;
        fs.folderExists = [this](const std::string& p) { return folders.count(p) > 0; };
        fs.createFolder = [this](const std::string& p) {
            if (!creatableFolders.count(p)) return false;
            folders.insert(p);
            createdFolders.push_back(p);
            return true;
        };
        fs.makeFolder = [this](const std::string& p) {
            folders.insert(p);
            createdFolders.push_back(p);
            return std::string();
        };
        fs.lookAtName = [this](const std::string& p) {
            if (unusableNames.count(p)) return core::NameLook{core::NameLook::Answer::Unusable, unusableNames[p]};
            return core::NameLook{files.count(p) ? core::NameLook::Answer::Taken : core::NameLook::Answer::Free, {}};
        };
        return core::CommandBuilder(state, std::move(fs));
    }

    core::CommandControls Controls()
    {
        return {comboOutputFormat,   comboVideoCodec,  comboVideoSize,    comboVideoBitrate,
                comboVideoFramerate, comboAudioCodec,  comboAudioBitrate, comboAudioChannel,
                comboSamplingRate,   comboAspectRatio, comboLetterBox,    edit1,
                checkBoxOverWrite};
    }

    // The job of row `row` with the settings shown now, as a batch takes it.
    core::Job JobOf(int row)
    {
        return core::MakeJob({row, core::Trim(rows.Source(row)), rows.SubItem(row, core::OutputColumn),
                              rows.Checked(row), rows.SubItem(row, core::VideoSizeColumn)},
                             core::SheetOf(Controls()), volumeFactor);
    }

    // The call for row `row`, as the driver asks for it.
    core::EncoderCall Build(int row, core::InputMode mode = core::InputMode::Direct,
                            std::optional<core::OutputFileSystem> fileSystem = {})
    {
        return Builder(std::move(fileSystem)).Build(mode, JobOf(row));
    }
};

}  // namespace fakes
