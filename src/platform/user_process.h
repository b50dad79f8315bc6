#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace haltbox {

// What a program run as another user gave: its exit code and its standard output.
struct UserProcessResult
{
    int exitCode = -1; // -1: it could not be started, crashed or did not end in time
    QByteArray output;
};

// Runs `program` with the credentials of user `uid` (its groups, its primary group and its id, set in
// the child before the program starts, never reverted), with only `environment`, and waits at most
// `timeoutMs` for its end. For a root process that must reach a user's own services (the user's
// session bus) as that user, never as root. Nothing when the user is unknown. With `asIs`, the
// credentials are kept (for a test that runs as one user throughout).
std::optional<UserProcessResult> runAsUser(unsigned uid, const QString& program, const QStringList& args,
                                           const QProcessEnvironment& environment, int timeoutMs,
                                           bool asIs = false);

} // namespace haltbox
