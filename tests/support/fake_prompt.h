#pragma once
// The message boxes, answered without a screen: every box asked is kept, and each is answered with
// the answer given for its text, or else with the answer for all other boxes (OK unless the test
// sets another).

#include <map>
#include <string>
#include <vector>

#include "core/controls.h"

namespace fakes {

struct AskedPrompt {
    std::string text;
    std::string caption;
    core::PromptButtons buttons;
    core::PromptIcon icon;
};

class FakePrompt : public core::Prompt {
public:
    explicit FakePrompt(core::PromptAnswer otherwise = core::PromptAnswer::Ok) : answer(otherwise) {}

    core::PromptAnswer Ask(const std::string& text, const std::string& caption, core::PromptButtons buttons,
                           core::PromptIcon icon) override
    {
        asked.push_back({text, caption, buttons, icon});
        const auto found = answers.find(text);
        return found == answers.end() ? answer : found->second;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const AskedPrompt& box : asked) texts.push_back(box.text);
        return texts;
    }

    std::vector<AskedPrompt> asked;
    std::map<std::string, core::PromptAnswer> answers;  // by the box's text
    core::PromptAnswer answer;  // for every other box
};

}  // namespace fakes
