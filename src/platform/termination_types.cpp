#include "platform/termination_types.h"

namespace haltbox {

const std::array<TerminationType, 3>& terminationTypes()
{
    static const std::array<TerminationType, 3> types = {{
        {kTypeLogOff, QStringLiteral("LogOff"), QStringLiteral("&Log Off"), QStringLiteral("Logging off on"),
         QStringLiteral("logging off Windows at"), QStringLiteral("log off the current user")},
        {kTypeShutdown, QStringLiteral("Shutdown"), QStringLiteral("&Shutdown"),
         QStringLiteral("Shutting down on"), QStringLiteral("shutting down this machine at"),
         QStringLiteral("shut down this machine")},
        {kTypeReboot, QStringLiteral("Reboot"), QStringLiteral("&Reboot"), QStringLiteral("Rebooting on"),
         QStringLiteral("rebooting this machine at"), QStringLiteral("reboot this machine")},
    }};
    return types;
}

const TerminationType* findTerminationType(std::int32_t code)
{
    for (const TerminationType& type : terminationTypes()) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

std::optional<ExitRequest> exitRequestFromFlags(std::int32_t flags)
{
    if (flags < 0 || flags > (kTypeReboot | kForceFlag))
        return std::nullopt;
    const TerminationType* type = findTerminationType(flags & ~kForceFlag);
    if (type == nullptr)
        return std::nullopt;
    return ExitRequest{type, (flags & kForceFlag) != 0};
}

QString exitActionText(const ExitRequest& request)
{
    return request.forced ? QStringLiteral("forcefully ") + request.type->actionPhrase
                          : request.type->actionPhrase;
}

} // namespace haltbox
