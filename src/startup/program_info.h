#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace haltbox {

// The version as the program shows it: the major number, ".", the minor number with two digits.
QString versionText();

// What `haltbox --help` prints.
QString commandLineHelp();

// Handles --help, -h and --version before anything else, as Linux programs do. Returns true and
// sets exitCode when the program has answered and should end.
bool handleInformationalOptions(const QStringList& arguments, QString& output, int& exitCode);

// The window system the program asks Qt for, from the environment: in a Wayland session (the
// compositor's display is named) Wayland first and X11 through XWayland after it; otherwise the
// empty text, which leaves Qt's own choice (X11). A platform the user has named is never changed.
QByteArray preferredPlatform(const QByteArray& qtQpaPlatform, const QByteArray& waylandDisplay);

// The one line (with its "\n") that a second start in a session prints on standard error before
// it ends: the running program has shown its window, or `failure` says why it has not.
QString alreadyRunningLine(const std::optional<QString>& failure);

} // namespace haltbox
