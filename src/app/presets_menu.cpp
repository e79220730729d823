/*
 * Fills a menu with the user's saved presets and carries out saving, applying and deleting them.
 * ListPresets rebuilds the items from the shelf at construction, each time the menu is about to
 * show, and once a save or delete has been tried. Each operation makes its own
 * platform::PresetShelf and asks it anew, so the menu remembers nothing about presets; an item
 * carries just a name, and the preset is loaded when Apply runs. Settings travel as one whole
 * sheet between the shelf and the SettingsPanel.
 */
#include "app/presets_menu.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

#include "app/form1.h"
#include "app/settings_panel.h"
#include "app/translations.h"
#include "core/preset_name.h"
#include "core/required_files.h"
#include "platform/preset_shelf.h"

namespace app {

namespace {

// The text reaches translate() through a variable, where Qt's text extraction cannot see it:
// callers mark each literal with QT_TRANSLATE_NOOP, under the same "Presets" context as here.
QString Translated(const char* text) { return QCoreApplication::translate("Presets", text); }

// A name as a menu item's text: "&" would mark the next letter as its key.
QString ItemText(const std::string& name) { return QString::fromStdString(name).replace('&', "&&"); }

}  // namespace

PresetsMenu::PresetsMenu(TForm1& form, SettingsPanel& settings, QMenuBar* bar, QAction* before)
    : QObject(&form), form_(form), settings_(settings),
      menu_(new QMenu(Translated(QT_TRANSLATE_NOOP("Presets", "Presets")), bar))
{
    menu_->setObjectName("Presets1");
    bar->insertMenu(before, menu_);
    // The signal comes before the menu is drawn, so the user sees the fresh items and not the last
    // ones.
    connect(menu_, &QMenu::aboutToShow, this, &PresetsMenu::ListPresets);
    ListPresets();
}

void PresetsMenu::ListPresets()
{
    // An item may be the one whose handler runs now: it goes once that handler has returned.
    for (QAction* old : menu_->actions()) {
        // Deletion waits for the event loop, so the item is taken out of the menu here; otherwise
        // old and new items would stand side by side until then.
        menu_->removeAction(old);
        old->deleteLater();
    }
    QAction* save = menu_->addAction(Translated(QT_TRANSLATE_NOOP("Presets", "Save Settings As…")), this,
                                     &PresetsMenu::SaveSettingsAs);
    save->setObjectName("SaveSettingsAs1");
    menu_->addSeparator();
    // The settings cannot change while a batch or an analysis has them switched off.
    const bool settingsOn = settings_.OutputFormatSelector().Enabled();
    const std::vector<std::string> names = platform::PresetShelf().Names();
    for (const std::string& name : names) {
        // The lambda keeps a copy of the name: the list it comes from is gone by the time the item
        // is clicked.
        QAction* item = menu_->addAction(ItemText(name), this, [this, name] { Apply(name); });
        item->setEnabled(settingsOn);
    }
    // With no presets, the separator above already parts the two commands.
    if (!names.empty()) menu_->addSeparator();
    QAction* remove =
        menu_->addAction(Translated(QT_TRANSLATE_NOOP("Presets", "Delete Preset…")), this, &PresetsMenu::DeletePreset);
    remove->setObjectName("DeletePreset1");
    remove->setEnabled(!names.empty());
}

void PresetsMenu::Warn(const QString& text)
{
    form_.Prompt().Ask(text.toStdString(), core::InformationCaption, core::PromptButtons::Ok,
                       core::PromptIcon::Warning);
}

void PresetsMenu::SaveSettingsAs()
{
    // Tells Cancel from OK with nothing typed; an empty name goes on to the name check.
    bool given = false;
    const QString typed = QInputDialog::getText(&form_, Translated(QT_TRANSLATE_NOOP("Presets", "Save Settings As")),
                                                Translated(QT_TRANSLATE_NOOP("Presets", "Name of the preset:")),
                                                QLineEdit::Normal, QString(), &given);
    if (!given) return;
    std::string name = typed.toStdString();
    if (const std::string problem = core::PresetNameProblem(name); !problem.empty()) {
        // Both values go into one arg() call, which fills the places in a single pass: a typed
        // name such as "a%2" keeps its "%2" instead of having the problem's text put there.
        Warn(Translated(QT_TRANSLATE_NOOP("Presets", "\"%1\" cannot be the name of a preset: %2."))
                 .arg(typed, ShownText(problem)));
        return;
    }
    const platform::PresetShelf shelf;
    if (const std::optional<std::string> kept = shelf.Kept(name)) {
        // Names that differ in capitals only are one preset: it keeps the spelling it has.
        const QString question =
            Translated(QT_TRANSLATE_NOOP("Presets",
                                         "A preset named \"%1\" exists already.\n\rReplace it with the "
                                         "settings as they are now?"))
                .arg(QString::fromStdString(*kept));
        if (form_.Prompt().Ask(question.toStdString(), core::InformationCaption, core::PromptButtons::YesNo,
                               core::PromptIcon::Question) != core::PromptAnswer::Yes)
            return;
        // With "Film" on the shelf and "film" typed, the settings are saved as "Film".
        name = *kept;
    }
    // An empty problem text means that the save went through.
    if (const core::TextWithFigures problem = shelf.Save(name, settings_.Sheet()); !problem.text.empty())
        Warn(Translated(QT_TRANSLATE_NOOP("Presets", "The preset \"%1\" could not be saved: %2."))
                 .arg(QString::fromStdString(name), ShownText(problem)));
    ListPresets();
}

void PresetsMenu::Apply(const std::string& name)
{
    // Items were switched on or off when the menu was last filled, and Apply can be called without
    // the menu, so the state is asked again here.
    if (!settings_.OutputFormatSelector().Enabled()) return;
    const core::PresetRead read = platform::PresetShelf().Load(name, settings_.Sheet());
    if (!read.sheet) {
        Warn(
            Translated(QT_TRANSLATE_NOOP(
                           "Presets", "The preset \"%1\" cannot be applied: %2.\n\rThe settings are left as they are."))
                .arg(QString::fromStdString(name), ShownText(read.problem)));
        return;
    }
    // Reached with a complete sheet only, so a preset that fails to load never leaves the settings
    // half changed.
    settings_.Take(*read.sheet);
}

void PresetsMenu::DeletePreset()
{
    const platform::PresetShelf shelf;
    const std::vector<std::string> names = shelf.Names();
    // The menu item is off when there are no presets, but the folder may have been emptied since,
    // and the dialog would have nothing to offer.
    if (names.empty()) return;
    QStringList items;
    for (const std::string& name : names) items << QString::fromStdString(name);
    bool given = false;
    // The list is not editable (the false before &given), so the answer is one of the names just
    // read.
    const QString chosen =
        QInputDialog::getItem(&form_, Translated(QT_TRANSLATE_NOOP("Presets", "Delete Preset")),
                              Translated(QT_TRANSLATE_NOOP("Presets", "Preset to delete:")), items, 0, false, &given);
    if (!given) return;
    const QString question = Translated(QT_TRANSLATE_NOOP("Presets", "Delete the preset \"%1\"?")).arg(chosen);
    if (form_.Prompt().Ask(question.toStdString(), core::InformationCaption, core::PromptButtons::YesNo,
                           core::PromptIcon::Question) != core::PromptAnswer::Yes)
        return;
    if (!shelf.Remove(chosen.toStdString()))
        Warn(Translated(QT_TRANSLATE_NOOP("Presets", "The preset \"%1\" could not be deleted.")).arg(chosen));
    // Done after a failed removal too, so that the items follow what the shelf holds now.
    ListPresets();
}

}  // namespace app
