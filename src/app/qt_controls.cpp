/*
 * Puts Qt widgets and dialogs behind calls that speak plain strings: a line edit for paths,
 * message boxes, and the file and folder dialogs. Paths are handled as the file system's bytes,
 * which the line edit stores beside its text and the dialogs recover through PathOfChosenUrl.
 */
#include "app/qt_controls.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/path_text.h"
#include "app/translations.h"

namespace app {

namespace {
// The bytes of the path a line edit shows, on the widget, so that each adapter over it sees them.
constexpr const char* PathBytesProperty = "pathBytes";
}  // namespace

std::string PathLineEdit::Text() const
{
    std::string kept = edit_->property(PathBytesProperty).toByteArray().toStdString();
    // The stored bytes count only while the edit still shows them. A name with a byte that is not
    // UTF-8 comes back whole if untouched; after the user's typing, the text itself is the path.
    if (!kept.empty() && ShownPath(kept) == edit_->text()) return kept;
    return TypedPath(edit_->text());
}

void PathLineEdit::SetText(const std::string& path)
{
    // The bytes go first: setText signals the change, and a handler calling Text() then must find
    // the new ones.
    edit_->setProperty(PathBytesProperty, QByteArray::fromStdString(path));
    edit_->setText(ShownPath(path));
}

core::PromptAnswer MessageBoxPrompt::Ask(const std::string& text, const std::string& caption,
                                         core::PromptButtons buttons, core::PromptIcon icon)
{
    // Indexed by the value of core::PromptIcon, so the order here must follow that enum.
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::Warning};
    // The texts break their lines with LF CR, which on screen is one line break.
    QString shown = ShownText(text);
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    QMessageBox::StandardButtons shownButtons = QMessageBox::Ok;
    if (buttons == core::PromptButtons::OkCancel) shownButtons = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == core::PromptButtons::YesNo) shownButtons = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(icons[static_cast<int>(icon)], ShownText(caption), shown, shownButtons, parent_);
    // Esc answers with Qt's escape button: Ok where it is the only button, No in a Yes/No box.
    switch (box.exec()) {
    case QMessageBox::Ok: return core::PromptAnswer::Ok;
    case QMessageBox::Yes: return core::PromptAnswer::Yes;
    case QMessageBox::No: return core::PromptAnswer::No;
    default: return core::PromptAnswer::Cancel;
    }
}

std::vector<std::string> QtFileDialogs::OpenFiles(const std::string& filter)
{
    std::vector<std::string> paths;
    // Addresses are asked for, not names, because they can carry bytes that text would lose. A
    // cancelled dialog gives an empty list.
    for (const QUrl& url : QFileDialog::getOpenFileUrls(parent_, QString(), QUrl(), ToolkitFileFilter(filter), nullptr,
                                                        OpenDialogOptions))
        if (const auto path = PathOfChosenUrl(url)) paths.push_back(*path);
    return paths;
}

std::optional<std::string> QtFileDialogs::BrowseForFolder(const std::string& headline)
{
    // No folder is preselected: the dialog opens where the desktop opens it.
    const QUrl folder =
        QFileDialog::getExistingDirectoryUrl(parent_, ShownText(headline), QUrl(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return std::nullopt;
    return PathOfChosenUrl(folder);
}

QString ToolkitFileFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Parts go in pairs, label then patterns: "Video|*.avi;*.mkv|" gives the entry "Video (*.avi
    // *.mkv)" if the label is shown unchanged, and the empty part after the last bar has no
    // partner and is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        entries << ShownText(parts[i].toStdString()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace app
