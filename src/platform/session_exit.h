#pragma once

#include "platform/session_managers.h"
#include "platform/termination_types.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace haltbox {

// What became of a request to end the session.
struct SessionExitResult
{
    SessionExitResult() = default;
    SessionExitResult(bool isAccepted, QString why = {}, QString by = {})
        : accepted(isAccepted), reason(std::move(why)), route(std::move(by))
    {
    }

    bool accepted = false; // some route took the request
    QString reason;        // when refused: what could not be done and why, for the user
    QString route;         // when accepted: the service that took it ("org.gnome.SessionManager")
    // When accepted: the service asks the session's programs first, and any of them may still cancel
    // the end (a desktop's session manager); the session then goes on.
    bool cancellable = false;
};

// Starts logging off, shutting down or rebooting, plain or forced, and returns at once.
class SessionExit
{
public:
    virtual ~SessionExit() = default;
    // flags: a termination type code, plus kForceFlag when forced (see termination_types.h).
    virtual SessionExitResult exitWindows(std::int32_t flags) = 0;
    // The desktop's session manager that a plain request would go to now, which lets programs save
    // their work; nothing when a plain request would go to systemd-logind, which cannot.
    virtual std::optional<SessionManagerKind> plainRequestManager() { return std::nullopt; }
    // The service and method a request with these flags would go to now ("org.xfce.SessionManager
    // Logout", "org.freedesktop.login1 PowerOff"), asking nothing of it; empty when unknown.
    virtual QString routeFor(std::int32_t flags)
    {
        (void)flags;
        return {};
    }
};

} // namespace haltbox
