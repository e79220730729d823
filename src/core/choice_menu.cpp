/*
 * Moves drop-down lists between widgets and plain values and keeps each selection set here within
 * its list. OnSelectors is the round trip: MenuOf reads each bound widget, the rule works on the
 * sheet, and ShowMenu writes back what differs.
 */
#include "core/choice_menu.h"

#include "core/option_builders.h"

namespace core {

std::string ChoiceMenu::Text() const
{
    return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)] : std::string();
}

void ChoiceMenu::Select(int wanted) { index = wanted >= 0 && wanted < Count() ? wanted : -1; }

// The items go in first because Select checks the index against the new count: three items with a
// wanted index of 3 leave nothing selected.
void ChoiceMenu::Fill(std::span<const std::string_view> list, int wanted)
{
    items.assign(list.begin(), list.end());
    Select(wanted);
}

void ChoiceMenu::Empty()
{
    items.clear();
    index = -1;
}

std::string ChoiceSheet::VolumeFactor() const { return VolumeAt(volumePosition).volumeFactor; }

ChoiceMenu MenuOf(const Selector& selector)
{
    ChoiceMenu menu;
    menu.items.reserve(static_cast<std::size_t>(selector.Count()));
    for (int i = 0; i < selector.Count(); ++i) menu.items.push_back(selector.ItemText(i));
    menu.index = selector.ItemIndex();
    menu.enabled = selector.Enabled();
    return menu;
}

void ShowMenu(const ChoiceMenu& menu, Selector& selector)
{
    bool same = selector.Count() == menu.Count();
    for (int i = 0; same && i < menu.Count(); ++i)
        same = selector.ItemText(i) == menu.items[static_cast<std::size_t>(i)];
    if (!same) {
        selector.Clear();
        for (const std::string& item : menu.items) selector.Add(item);
    }
    // The widget's index is read only now, since refilling the list may have changed it.
    if (selector.ItemIndex() != menu.index) selector.SetItemIndex(menu.index);
    if (selector.Enabled() != menu.enabled) selector.SetEnabled(menu.enabled);
}

void OnSelectors(const MenuBindings& bindings, const std::function<void(ChoiceSheet&)>& rule)
{
    // Menus that are not bound start at their defaults, and what the rule does to them is lost
    // with the sheet.
    ChoiceSheet sheet;
    for (const MenuBinding& binding : bindings) sheet.*binding.menu = MenuOf(*binding.selector);
    rule(sheet);
    for (const MenuBinding& binding : bindings) ShowMenu(sheet.*binding.menu, *binding.selector);
}

}  // namespace core
