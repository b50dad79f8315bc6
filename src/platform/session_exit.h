#pragma once

#include <QString>

#include <cstdint>

namespace haltbox {

// Exit flags: the termination type code (0 log off, 1 shut down, 2 reboot), plus 4 when forced.
namespace exitflag {
inline constexpr std::int32_t LogOff = 0;
inline constexpr std::int32_t Shutdown = 1;
inline constexpr std::int32_t Reboot = 2;
inline constexpr std::int32_t Force = 4;
} // namespace exitflag

// What became of a request to end the session.
struct SessionExitResult
{
    bool accepted = false; // some route took the request
    QString reason;        // when refused: what could not be done and why, for the user
};

// Starts logging off, shutting down or rebooting, plain or forced, and returns at once.
class SessionExit
{
public:
    virtual ~SessionExit() = default;
    virtual SessionExitResult exitWindows(std::int32_t flags) = 0;
};

} // namespace haltbox
