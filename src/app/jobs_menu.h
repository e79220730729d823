#pragma once
// The job list's commands, each one action shown twice: in the job list's popup menu and in the menu
// bar's "Jobs" menu, where keyboard users and the accessibility tree find them. One action per
// command, so its text, its key and its switching off during a batch are the same in both.

#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace app {

class JobsMenu : public QObject {
public:
    // The popup, and the "Jobs" menu placed in the menu bar before the menu whose action is given.
    JobsMenu(QWidget& window, QMenuBar& menuBar, QAction* beforeMenu);

    QMenu* Popup() const { return popup_; }
    QMenu* Menu() const { return menu_; }

    // A command at the end of both menus, its key shown beside it.
    QAction* Add(const char* objectName, const QString& text, const QKeySequence& key);
    template <typename Receiver>
    QAction* Add(const char* objectName, const QString& text, const QKeySequence& key, Receiver* receiver,
                 void (Receiver::*handler)())
    {
        QAction* action = Add(objectName, text, key);
        connect(action, &QAction::triggered, receiver, handler);
        return action;
    }
    void AddSeparator();

    // While a batch runs the popup does not open; its commands are off in the menu bar as well.
    void SwitchCommands(bool enabled);

private:
    QMenu* popup_;
    QMenu* menu_;
    std::vector<QAction*> commands_;
};

}  // namespace app
