#pragma once

class QWidget;

namespace app {

// Gives every labelled control its label's text as accessible name, and every button its text, so
// screen readers and user-interface automation find them. Names set beforehand stay.
void NameControlsForAssistiveTools(QWidget* window);

}  // namespace app
