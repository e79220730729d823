#include "app/path_text.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "core/utf8_text.h"
#include "platform/folder_listing.h"

namespace app {

namespace {
constexpr QChar LostByte = QChar::ReplacementCharacter;
}  // namespace

QString ShownPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string TypedPath(const QString& text) { return QFile::encodeName(text).toStdString(); }

std::string PathOfChosenName(const QString& chosen)
{
    if (!chosen.contains(LostByte)) return TypedPath(chosen);
    const QStringList parts = chosen.split(QLatin1Char('/'));
    std::string path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) path += '/';
        const QString& part = parts[i];
        std::string bytes = TypedPath(part);
        if (part.contains(LostByte)) {
            const std::string folder = path.empty() ? std::string(".") : path;
            int matches = 0;
            if (const auto entries = platform::ListFolder(folder))
                for (const platform::FolderEntry& entry : *entries)
                    if (ShownPath(entry.name) == part && ++matches == 1) bytes = entry.name;
            if (matches != 1) bytes = TypedPath(part);
        }
        path += bytes;
    }
    return path;
}

std::optional<std::string> PathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile()) return std::nullopt;
    // The decoded path is text, which turns bytes that are not UTF-8 into U+FFFD; the encoded one
    // keeps them as %XX.
    std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    // A file on another machine's share, as the toolkit names it.
    if (!url.host().isEmpty()) return "//" + TypedPath(url.host()) + path;
    // A drive's file is "file:///C:/...": the slash before the drive is the address's, not the
    // path's, where the toolkit's own reading of the address says so.
    if (!path.empty() && path[0] == '/' && !url.toLocalFile().startsWith(QLatin1Char('/'))) path.erase(0, 1);
    return path;
}

std::optional<std::string> PathOfChosenUrl(const QUrl& url)
{
    std::optional<std::string> path = PathOfUrl(url);
    if (!path || !core::IsUtf8(*path)) return path;
    return PathOfChosenName(ShownPath(*path));
}

QUrl UrlOfPath(const std::string& path)
{
    if (core::IsUtf8(path)) return QUrl::fromLocalFile(QString::fromStdString(path));
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

}  // namespace app
