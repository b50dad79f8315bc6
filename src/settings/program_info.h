#pragma once

#include "platform/session_instance.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace haltbox {

// The version as the program shows it: the major number, ".", the minor number with two digits.
QString versionText();
// A version as the about box shows it: the major number in decimal, ".", and the minor number with
// a "0" in front when it is below 10 (2 and 50 give "2.50", 2 and 5 give "2.05").
QString versionLabelText(int majorVersion, int minorVersion);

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
QString alreadyRunningLine(std::optional<SessionInstance::ShowFailure> failure);

} // namespace haltbox
