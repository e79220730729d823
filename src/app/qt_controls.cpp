#include "app/qt_controls.h"

#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

#include "app/path_text.h"
#include "app/translations.h"

namespace app {

namespace {
// A sub-item keeps the text the program set, which the program reads back, beside the text shown
// in the user's language.
constexpr int ProgramTextRole = Qt::UserRole;
// The row's id, on the row's first cell, out of sight.
constexpr int RowIdRole = Qt::UserRole + 1;
// The source's path as bytes, on the row's first cell, which shows its readable form.
constexpr int SourcePathRole = Qt::UserRole + 2;
// The bytes of the path a line edit shows, on the widget, so that each adapter over it sees them.
constexpr const char* PathBytesProperty = "pathBytes";

void SetCellText(QTableWidgetItem& item, const std::string& text)
{
    item.setData(ProgramTextRole, QString::fromStdString(text));
    item.setText(ShownText(text));
}

QTableWidgetItem* NewCell(const std::string& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem;
    SetCellText(*item, text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
}  // namespace

std::string PathLineEdit::Text() const
{
    std::string kept = edit_->property(PathBytesProperty).toByteArray().toStdString();
    if (!kept.empty() && ShownPath(kept) == edit_->text()) return kept;
    return TypedPath(edit_->text());
}

void PathLineEdit::SetText(const std::string& path)
{
    edit_->setProperty(PathBytesProperty, QByteArray::fromStdString(path));
    edit_->setText(ShownPath(path));
}

void TableJobRows::Append(const std::string& caption, const std::vector<std::string>& subItems)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    QTableWidgetItem* first = NewCell(std::string(), Qt::AlignLeft);
    first->setData(SourcePathRole, QByteArray::fromStdString(caption));
    first->setText(ShownPath(caption));
    first->setFlags(first->flags() | Qt::ItemIsUserCheckable);
    first->setCheckState(Qt::Checked);
    first->setData(RowIdRole, nextId_++);
    table_->setItem(row, 0, first);
    for (int column = 1; column < table_->columnCount(); ++column) {
        const std::size_t index = static_cast<std::size_t>(column - 1);
        table_->setItem(row, column,
                        NewCell(index < subItems.size() ? subItems[index] : std::string(), Qt::AlignHCenter));
    }
}

int TableJobRows::IdOf(int row) const
{
    const QTableWidgetItem* item = table_->item(row, 0);
    return item ? item->data(RowIdRole).toInt() : -1;
}

int TableJobRows::RowOf(int id) const
{
    // Ids grow with the rows and rows are never reordered, so a row sits at its id or above it.
    for (int row = std::min(id, table_->rowCount() - 1); row >= 0; --row)
        if (IdOf(row) == id) return row;
    return -1;
}

std::string TableJobRows::Caption(int row) const
{
    return table_->item(row, 0)->data(SourcePathRole).toByteArray().toStdString();
}

std::string TableJobRows::SubItem(int row, int subItem) const
{
    return table_->item(row, subItem + 1)->data(ProgramTextRole).toString().toStdString();
}

void TableJobRows::SetSubItem(int row, int subItem, const std::string& text)
{
    SetCellText(*table_->item(row, subItem + 1), text);
}

bool TableJobRows::Checked(int row) const { return table_->item(row, 0)->checkState() == Qt::Checked; }

void TableJobRows::SetChecked(int row, bool checked)
{
    table_->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TableJobRows::SelectedIndex() const
{
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TableJobRows::RemoveSelected()
{
    const int row = SelectedIndex();
    if (row < 0) return;
    table_->removeRow(row);
    // The view would hand the selection on to the next row; a second Remove must not take that one.
    table_->clearSelection();
}

void TableJobRows::ScrollIntoView(int row)
{
    if (QTableWidgetItem* item = table_->item(row, 0)) table_->scrollToItem(item);
}

core::PromptAnswer MessageBoxPrompt::Ask(const std::string& text, const std::string& caption,
                                         core::PromptButtons buttons, core::PromptIcon icon)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::Warning};
    // The texts break their lines with LF CR, which on screen is one line break.
    QString shown = ShownText(text);
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    QMessageBox::StandardButtons shownButtons = QMessageBox::Ok;
    if (buttons == core::PromptButtons::OkCancel) shownButtons = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == core::PromptButtons::YesNo) shownButtons = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(icons[static_cast<int>(icon)], ShownText(caption), shown, shownButtons, parent_);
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
