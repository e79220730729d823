/*
 * Builds the popup menu and the menu bar's menu side by side, putting each command and separator
 * into both so that their order stays the same.
 */
#include "app/jobs_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace app {

JobsMenu::JobsMenu(QWidget& window, QMenuBar& menuBar, QAction* beforeMenu)
    : QObject(&window), popup_(new QMenu(&window)),
      menu_(new QMenu(QCoreApplication::translate("TForm1", "Jobs"), &menuBar))
{
    popup_->setObjectName(QStringLiteral("PopupListView1"));
    menu_->setObjectName(QStringLiteral("Jobs1"));
    menuBar.insertMenu(beforeMenu, menu_);
}

QAction* JobsMenu::Add(const char* objectName, const QString& text, const QKeySequence& key)
{
    // The popup owns the action and the second menu only refers to it, so it is deleted once.
    auto* action = new QAction(text, popup_);  // found among the popup's children, as before
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(key);
    // The key is shown in both menus, as desktop menus show it.
    action->setShortcutVisibleInContextMenu(true);
    popup_->addAction(action);
    menu_->addAction(action);
    commands_.push_back(action);
    return action;
}

void JobsMenu::AddSeparator()
{
    popup_->addSeparator();
    menu_->addSeparator();
}

void JobsMenu::SwitchCommands(bool enabled)
{
    // Covers only what Add has put in commands_; an item put into either menu by other means keeps
    // its state.
    for (QAction* action : commands_) action->setEnabled(enabled);
}

}  // namespace app
