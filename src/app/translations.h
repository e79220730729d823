#pragma once
// The user's language: the program's own translation and the toolkit's for its standard buttons.

#include <QCoreApplication>
#include <QLocale>
#include <string>

#include "core/text_with_figures.h"

namespace app {

// Installs the translations for locale; English needs none. Call before the windows are made,
// since they take their texts when they are built.
void InstallTranslations(QCoreApplication& application, const QLocale& locale);

// A fixed text of the toolkit-free code (marked there with USER_TEXT) as the user sees it. Texts
// put together at run time, such as a path in a message, have no translation and show as they are.
QString ShownText(const std::string& english);

// The same for a fixed text with figures: the text translated, then its figures filled in.
QString ShownText(const core::TextWithFigures& english);

}  // namespace app
