#pragma once
// What applying each output format does to the video and audio selectors: fill a list and select
// an item, keep the items and select one, or empty the selector.

#include <span>
#include <string_view>

#include "core/choice_lists.h"
#include "core/choice_menu.h"
#include "core/controls.h"

namespace core {

enum class FillAction { Fill, Keep, Empty };

struct SelectorFill {
    FillAction action;
    std::span<const choices::Item> items;  // Fill only
    int index;  // Fill and Keep; an index the list lacks selects nothing
};

struct FormatChoices {
    std::string_view format;  // the catalogue entry's name
    SelectorFill videoCodec, videoSize, videoBitrate, videoFramerate, audioCodec, audioBitrate, samplingRate;
};

// One row per catalogue entry, in catalogue order.
extern const std::span<const FormatChoices> FormatChoiceTable;

struct ChoiceSelectors {
    Selector& videoCodec;
    Selector& videoSize;
    Selector& videoBitrate;
    Selector& videoFramerate;
    Selector& audioCodec;
    Selector& audioBitrate;
    Selector& samplingRate;
};

// The selectors bound to their places in the settings, for running the sheet's rules on them.
MenuBindings BindingsOf(const ChoiceSelectors& selectors);

// Runs the fill of the format whose name equals the selected text exactly; nothing without a match.
void FillFormatChoices(ChoiceSheet& sheet);
void FillFormatChoices(Selector& outputFormat, const ChoiceSelectors& selectors);

}  // namespace core
