#pragma once

class QWidget;

namespace app {

// Gives every labelled control its label's text as accessible name, and every button its text, so
// screen readers and user-interface automation find them. Names set beforehand stay.
void NameControlsForAssistiveTools(QWidget* window);

// A disabled field keeps the text colour of an enabled one, so what it holds stays readable on the
// disabled background; only the background tells that it cannot be edited.
void KeepReadableWhenDisabled(QWidget* field);

}  // namespace app
