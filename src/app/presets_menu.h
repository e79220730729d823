#pragma once
// The Presets menu: "Save Settings As…" keeps the settings under a name, one item a preset applies
// it, "Delete Preset…" removes one. The presets are files of the user's (platform/preset_shelf.h);
// the menu reads them each time it opens, so a preset saved elsewhere shows up too.

#include <QObject>
#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace app {

class SettingsPanel;
class TForm1;

class PresetsMenu : public QObject {
public:
    // Builds the menu into the menu bar, before the menu of `before`.
    PresetsMenu(TForm1& form, SettingsPanel& settings, QMenuBar* bar, QAction* before);

    QMenu* Menu() const { return menu_; }
    // Asks for a name and keeps the settings as they stand under it.
    void SaveSettingsAs();
    // The preset's settings replace the window's, or, when it cannot be used, a message says why and
    // nothing changes.
    void Apply(const std::string& name);
    // Asks which preset and removes it.
    void DeletePreset();
    // The items as the presets folder holds them now.
    void ListPresets();

private:
    void Warn(const QString& text);

    TForm1& form_;
    SettingsPanel& settings_;
    QMenu* menu_;
};

}  // namespace app
