#pragma once
// The handful of control operations the program's rules need. The window layer implements them over
// real widgets; tests implement them over plain vectors. The settings themselves are a value
// (core::ChoiceSheet) that the widgets show.

#include <optional>
#include <string>
#include <vector>

namespace core {

// Anything that can be switched on and off: selectors, check boxes, buttons, menu items.
class Enableable {
public:
    virtual ~Enableable() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// A fixed drop-down list. Selecting from code never counts as a user change.
class Selector : public Enableable {
public:
    virtual void Clear() = 0;
    virtual void Add(const std::string& item) = 0;
    virtual int Count() const = 0;
    virtual int ItemIndex() const = 0;  // -1 when nothing is selected
    virtual void SetItemIndex(int index) = 0;  // an index the list does not have selects nothing
    virtual std::string Text() const = 0;  // empty when nothing is selected
    virtual std::string ItemText(int index) const = 0;  // empty for an index the list does not have
    virtual int DropDownCount() const = 0;
    virtual void SetDropDownCount(int rows) = 0;
};

class Check : public Enableable {
public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

// A track bar. Moving it from code runs its change handler whenever the position changes, as a
// user's move does.
class TrackBar : public Enableable {
public:
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
};

class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptIcon { None, Information, Question, Warning };
enum class PromptAnswer { Ok, Yes, No, Cancel };

// Message boxes. Tests answer them through their own implementation.
class Prompt {
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer Ask(const std::string& text, const std::string& caption, PromptButtons buttons,
                             PromptIcon icon) = 0;
};

// The open and folder dialogs. Tests answer them through their own implementation.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Lets the user choose one or more files. The filter is given as pairs of a description and its
    // patterns, each followed by "|" ("Media (*.rm;*.ram)|*.rm;*.ram|"). Returns the chosen paths in
    // the dialog's order; none when the user cancelled.
    virtual std::vector<std::string> OpenFiles(const std::string& filter) = 0;
    // Lets the user choose one folder (folders only) under the headline text. Nothing when the user
    // cancelled.
    virtual std::optional<std::string> BrowseForFolder(const std::string& headline) = 0;
};

}  // namespace core
