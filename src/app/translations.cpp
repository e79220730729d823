/*
 * Installs the translators for Qt's own texts and the program's, and translates English strings
 * that arrive from code as plain text.
 */
#include "app/translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace app {

namespace {
// The translation tools file a marked text under the namespace it is written in.
constexpr const char* ToolkitFreeContexts[] = {"core", "engine", "intake", "app"};
}  // namespace

void InstallTranslations(QCoreApplication& application, const QLocale& locale)
{
    auto install = [&](const QString& name, const QString& folder) {
        auto* translator = new QTranslator(&application);
        // For a de_DE locale this tries names such as qtbase_de_DE, then qtbase_de.
        if (translator->load(locale, name, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last because Qt searches the newest translator first.
    install(QStringLiteral("reelvane"), QStringLiteral(":/i18n"));
}

QString ShownText(const std::string& english)
{
    for (const char* context : ToolkitFreeContexts) {
        QString shown = QCoreApplication::translate(context, english.c_str());
        // translate returns its input when it finds nothing, so an unchanged text means trying the
        // next context.
        if (shown.toStdString() != english) return shown;
    }
    return QString::fromStdString(english);
}

QString ShownText(const core::TextWithFigures& english)
{
    if (english.figures.empty()) return ShownText(english.text);
    QString shown = ShownText(english.text);
    // Each arg fills the lowest marker left: "%1 of %2" with 3 and 7 becomes "3 of 7".
    for (const std::string& figure : english.figures) shown = shown.arg(QString::fromStdString(figure));
    return shown;
}

}  // namespace app
