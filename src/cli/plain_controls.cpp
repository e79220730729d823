/*
 * Holds the list operations that keep a selector's index and a job row's column count consistent.
 */
#include "cli/plain_controls.h"

#include "core/encoder_output.h"
#include "core/job_list.h"

namespace cli {

void PlainSelector::Clear()
{
    items_.clear();
    // Text() indexes items_ with index_, so emptying the list must also drop the choice.
    index_ = -1;
}

void PlainJobRows::Append(const std::string& caption, const std::vector<std::string>& subItems)
{
    Row row{caption, subItems, false};
    // Pads or cuts to JobSubItemCount, so a checked column exists in every row.
    row.subItems.resize(static_cast<std::size_t>(core::JobSubItemCount));
    rows_.push_back(std::move(row));
}

std::string PlainJobRows::SubItem(int row, int subItem) const
{
    if (!Has(row) || subItem < 0 || subItem >= core::JobSubItemCount) return {};
    return At(row).subItems[static_cast<std::size_t>(subItem)];
}

void PlainJobRows::SetSubItem(int row, int subItem, const std::string& text)
{
    if (Has(row) && subItem >= 0 && subItem < core::JobSubItemCount) At(row).subItems[static_cast<std::size_t>(subItem)] = text;
}

}  // namespace cli
