#pragma once
// A path is the file system's bytes; the window shows it as text. Names from old collections made
// under Windows code pages are no UTF-8, and the toolkit's text cannot hold their bytes: the window
// shows a readable form and keeps the bytes beside it, so that a job reads and writes the very file
// the user chose. Every turn between a path and its text in the window goes through here.

#include <QString>
#include <QUrl>
#include <optional>
#include <string>

namespace app {

// The readable form: the path as the toolkit's own dialogs show it, each byte that is not UTF-8 as
// U+FFFD.
QString ShownPath(const std::string& path);

// A path the user typed, taken as typed.
std::string TypedPath(const QString& text);

// A path given as text that may have lost bytes to U+FFFD: each part of the path that holds one is
// looked up in its folder, and taken when exactly one entry there shows so. A part that matches no
// entry, or several, stays as given.
std::string PathOfChosenName(const QString& chosen);

// The path of a local file, from the bytes that its address carries (a drop, the desktop's dialog);
// none for an address that is not a local file.
std::optional<std::string> PathOfUrl(const QUrl& url);

// The path of a file or folder the user chose in a dialog or dropped. The desktop's dialog and the
// file manager give the bytes in the address; the toolkit's own dialog gives text (and lists no
// name that is not UTF-8 at all), as does a program that lost the bytes before it gave the address:
// such a name comes back through PathOfChosenName.
std::optional<std::string> PathOfChosenUrl(const QUrl& url);

// The address of a local file or folder, for the desktop to open.
QUrl UrlOfPath(const std::string& path);

}  // namespace app
