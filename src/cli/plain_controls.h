/*
 * Keeps in memory what a window's widgets would hold, so that rules written against the core and
 * intake interfaces run without a window. The selector and the job rows store what they are given
 * and answer an index out of range with an empty text, false or no selection. The dialogs and the
 * splash keep no state and give fixed answers, so nothing waits for a user.
 */
#pragma once
// The controls of the program's rules over plain data: what the window shows in widgets, the
// console program keeps in these. Each belongs to the thread that plays the window's part.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "intake/analysis_splash.h"

namespace cli {

class PlainSwitch : public core::Enableable {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

// index_ is either -1 or a valid place in items_, and Text relies on that without checking the
// upper end. Code that shortens items_ must therefore reset index_ as well.
class PlainSelector : public core::Selector {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Clear() override;
    void Add(const std::string& item) override { items_.push_back(item); }
    int Count() const override { return static_cast<int>(items_.size()); }
    int ItemIndex() const override { return index_; }
    // Anything out of range clears the selection: with three items, both 3 and -5 give -1. Items
    // must be added before one of them can be selected.
    void SetItemIndex(int index) override { index_ = index >= 0 && index < Count() ? index : -1; }
    std::string Text() const override { return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string(); }
    std::string ItemText(int index) const override
    {
        return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : std::string();
    }
    // The row count is only remembered and handed back; it does not limit the items.
    int DropDownCount() const override { return dropDownRows_; }
    void SetDropDownCount(int rows) override { dropDownRows_ = rows; }

    // Not part of core::Selector, so only code that holds a PlainSelector itself can read the
    // whole list.
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    int index_ = -1;
    int dropDownRows_ = 8;
    bool enabled_ = true;
};

// Rows are addressed by their place, from 0. Asking for a row that does not exist is allowed: its
// caption is empty, it counts as unchecked, and checking it does nothing.
class PlainJobRows : public core::JobRows {
public:
    void Append(const std::string& caption, const std::vector<std::string>& subItems) override;
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string Caption(int row) const override { return Has(row) ? At(row).caption : std::string(); }
    std::string SubItem(int row, int subItem) const override;
    void SetSubItem(int row, int subItem, const std::string& text) override;
    bool Checked(int row) const override { return Has(row) && At(row).checked; }
    void SetChecked(int row, bool checked) override
    {
        if (Has(row)) At(row).checked = checked;
    }
    // No row is ever selected, which is why RemoveSelected has nothing to do; RemoveAll does empty
    // the list.
    int SelectedIndex() const override { return -1; }
    void RemoveSelected() override {}
    void RemoveAll() override { rows_.clear(); }
    void ScrollIntoView(int) override {}

private:
    struct Row {
        std::string caption;
        std::vector<std::string> subItems;
        bool checked = false;
    };
    bool Has(int row) const { return row >= 0 && row < RowCount(); }
    // Only after Has(row): the index is then known to be in range.
    Row& At(int row) { return rows_[static_cast<std::size_t>(row)]; }
    const Row& At(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    std::vector<Row> rows_;
};

// Answers at once that nothing was chosen: no files, and no folder.
class NoDialogs : public core::FileDialogs {
public:
    std::vector<std::string> OpenFiles(const std::string&) override { return {}; }
    std::optional<std::string> BrowseForFolder(const std::string&) override { return std::nullopt; }
};

// Visible stays false even after ShowOnTop, so callers must not wait for the splash to appear.
class NoSplash : public intake::AnalysisSplash {
public:
    void ShowOnTop() override {}
    void ShowFileName(const std::string&) override {}
    void Close() override {}
    bool Visible() const override { return false; }
};

}  // namespace cli
