/*
 * Derives accessible names from visible texts and adjusts the palette of disabled fields; the
 * naming relies on each label's buddy being set and covers only the controls that exist when it is
 * called.
 */
#include "app/accessible_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

namespace app {

namespace {
QString Spoken(QString text)
{
    text.remove(QLatin1Char('&'));
    // With the mnemonic mark already gone, "&Folder: " becomes "Folder".
    text.remove(QRegularExpression(QStringLiteral("[\\s:]+$")));
    return text.trimmed();
}
}  // namespace

void NameControlsForAssistiveTools(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty()) buddy->setAccessibleName(Spoken(label->text()));
    }
    // Runs after the labels, so a button that is a label's buddy keeps the label's text.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(Spoken(button->text()));
    }
}

void KeepReadableWhenDisabled(QWidget* field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    field->setPalette(palette);
}

}  // namespace app
