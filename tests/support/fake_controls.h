#pragma once
// Plain-vector stand-ins for the window's controls, shared by the core, engine, intake, app and CLI
// tests. Enable changes are written to a shared journal so tests can see the order in which controls
// were switched.

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/controls.h"

namespace fakes {

using Journal = std::vector<std::string>;

class FakeEnableable : public core::Enableable {
public:
    explicit FakeEnableable(std::string name = {}, Journal* journal = nullptr)
        : name_(std::move(name)), journal_(journal)
    {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override
    {
        enabled_ = enabled;
        if (journal_) journal_->push_back(name_ + (enabled ? " on" : " off"));
    }

private:
    std::string name_;
    Journal* journal_;
    bool enabled_ = true;
};

class FakeSelector : public core::Selector {
public:
    explicit FakeSelector(std::string name = {}, Journal* journal = nullptr) : name_(std::move(name)), journal_(journal)
    {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override
    {
        enabled_ = enabled;
        if (journal_) journal_->push_back(name_ + (enabled ? " on" : " off"));
    }
    void Clear() override
    {
        items.clear();
        index_ = -1;
    }
    void Add(const std::string& item) override { items.push_back(item); }
    int Count() const override { return static_cast<int>(items.size()); }
    int ItemIndex() const override { return index_; }
    void SetItemIndex(int index) override { index_ = (index >= 0 && index < Count()) ? index : -1; }
    std::string Text() const override { return index_ >= 0 ? items[static_cast<std::size_t>(index_)] : std::string(); }
    std::string ItemText(int index) const override
    {
        return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)] : std::string();
    }
    int DropDownCount() const override { return dropDown_; }
    void SetDropDownCount(int rows) override { dropDown_ = rows; }

    // Selects the item with exactly this text, as a user would.
    void Select(const std::string& text)
    {
        index_ = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) index_ = static_cast<int>(i);
    }

    std::vector<std::string> items;

private:
    std::string name_;
    Journal* journal_;
    bool enabled_ = true;
    int index_ = -1;
    int dropDown_ = 8;
};

// onSet runs on every setting of the box, changed or not, so tests can follow a loader's steps.
class FakeCheck : public core::Check {
public:
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    bool Checked() const override { return checked; }
    void SetChecked(bool on) override
    {
        checked = on;
        if (onSet) onSet();
    }
    bool enabled = true;
    bool checked = false;
    std::function<void()> onSet;
};

// onSet runs on every setting of the text, changed or not.
class FakeTextField : public core::TextField {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override
    {
        text = t;
        if (onSet) onSet();
    }
    std::string text;
    std::function<void()> onSet;
};

// Runs its change handler on every change of position, as the real track bar does.
class FakeTrackBar : public core::TrackBar {
public:
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    int Position() const override { return position; }
    void SetPosition(int p) override
    {
        if (p == position) return;
        position = p;
        if (onChange) onChange();
    }
    bool enabled = true;
    int position = 5;
    std::function<void()> onChange;
};

// Keeps every position it was given, clamped as the real bar clamps it.
struct FakeProgressBar {
    void SetPosition(int value)
    {
        position = std::clamp(value, 0, 100);
        history.push_back(position);
    }
    int position = 0;
    std::vector<int> history;
};

struct FakeRow {
    std::string caption;
    std::vector<std::string> subItems;
    bool checked = true;
    int id = -1;
};

// The job rows an engine test's host keeps, open to the test.
class FakeJobRows {
    // A row or column the code under test should not ask for throws, and fails its test.
    template <typename Item>
    static Item& At(std::vector<Item>& items, int index)
    {
        return items.at(static_cast<std::size_t>(index));
    }
    template <typename Item>
    static const Item& At(const std::vector<Item>& items, int index)
    {
        return items.at(static_cast<std::size_t>(index));
    }

public:
    void Append(const std::string& caption, const std::vector<std::string>& subItems)
    {
        rows.push_back({caption, subItems, true, nextId++});
    }
    int RowCount() const { return static_cast<int>(rows.size()); }
    int IdOf(int row) const { return At(rows, row).id; }
    int RowOf(int id) const
    {
        const auto found = std::find_if(rows.begin(), rows.end(), [id](const FakeRow& row) { return row.id == id; });
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    std::string Caption(int row) const { return At(rows, row).caption; }
    std::string SubItem(int row, int subItem) const { return At(At(rows, row).subItems, subItem); }
    virtual ~FakeJobRows() = default;
    virtual void SetSubItem(int row, int subItem, const std::string& text)
    {
        At(At(rows, row).subItems, subItem) = text;
    }
    bool Checked(int row) const { return At(rows, row).checked; }
    void SetChecked(int row, bool checked) { At(rows, row).checked = checked; }
    int SelectedIndex() const { return selected; }
    void RemoveSelected()
    {
        rows.erase(rows.begin() + selected);
        selected = -1;
    }
    void RemoveAll()
    {
        rows.clear();
        selected = -1;
    }
    void ScrollIntoView(int row) { scrolled.push_back(row); }

    std::vector<FakeRow> rows;
    int selected = -1;
    std::vector<int> scrolled;
    int nextId = 0;
};

// Answers the open and folder dialogs from queues the test fills; an empty queue means the user
// cancelled. Every request is kept.
class FakeFileDialogs : public core::FileDialogs {
public:
    std::vector<std::string> OpenFiles(const std::string& filter) override
    {
        openFilters.push_back(filter);
        if (openAnswers.empty()) return {};
        std::vector<std::string> paths = openAnswers.front();
        openAnswers.pop_front();
        return paths;
    }
    std::optional<std::string> BrowseForFolder(const std::string& headline) override
    {
        folderHeadlines.push_back(headline);
        if (folderAnswers.empty()) return std::nullopt;
        std::optional<std::string> folder = folderAnswers.front();
        folderAnswers.pop_front();
        return folder;
    }
    std::deque<std::vector<std::string>> openAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<std::string> openFilters;
    std::vector<std::string> folderHeadlines;
};

}  // namespace fakes
