#include "engine/manual_commands.h"

#include "platform/session_exit.h"

namespace haltbox {

const std::array<HaltBoxNowCommand, 6>& haltBoxNowCommands()
{
    using namespace exitflag;
    static const std::array<HaltBoxNowCommand, 6> commands = {{
        {QStringLiteral("mnuHBNReboot"), QStringLiteral("smnuHBNReboot"), false,
         QStringLiteral("Are you sure you wish to reboot this machine?"), Reboot},
        {QStringLiteral("mnuHBNLogOff"), QStringLiteral("smnuHBNLogOff"), false,
         QStringLiteral("Are you sure you wish to log off the current user?"), LogOff},
        {QStringLiteral("mnuHBNShutdown"), QStringLiteral("smnuHBNShutdown"), false,
         QStringLiteral("Are you sure you wish to shut down this machine?"), Shutdown},
        {QStringLiteral("mnuHBNFReboot"), QStringLiteral("smnuHBNFReboot"), true,
         QStringLiteral("Are you sure you wish to forcefully reboot this machine?"), Reboot + Force},
        {QStringLiteral("mnuHBNFLogOff"), QStringLiteral("smnuHBNFLogOff"), true,
         QStringLiteral("Are you sure you wish to forcefully log off the current user?"), LogOff + Force},
        {QStringLiteral("mnuHBNFShutdown"), QStringLiteral("smnuHBNFShutdown"), true,
         QStringLiteral("Are you sure you wish to forcefully shut down this machine?"), Shutdown + Force},
    }};
    return commands;
}

bool haltBoxNowNeedsConfirmation(const HaltBoxNowCommand& command, const ConfirmOptionsRecord& confirm)
{
    return command.forced ? confirm.ForceHaltBoxNow : confirm.HaltBoxNow;
}

QString doubleClickQuestion(const TerminationTypeRecord& type)
{
    QString text = QStringLiteral("Are you sure you wish to");
    if (type.Force)
        text += QStringLiteral(" forcefully");
    switch (type.Type) {
    case kTypeLogOff:
        text += QStringLiteral(" log off the current user");
        break;
    case kTypeShutdown:
        text += QStringLiteral(" shut down this machine");
        break;
    case kTypeReboot:
        text += QStringLiteral(" reboot this machine");
        break;
    default:
        break;
    }
    return text + u'?';
}

} // namespace haltbox
