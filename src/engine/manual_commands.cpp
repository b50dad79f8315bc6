#include "engine/manual_commands.h"

#include "platform/session_exit.h"

namespace haltbox {

namespace {

// "Are you sure you wish to [forcefully] <action>?"
QString exitQuestion(const QString& action)
{
    return QStringLiteral("Are you sure you wish to ") + action + u'?';
}

HaltBoxNowCommand commandFor(std::int32_t code, bool forced)
{
    const TerminationType& type = *findTerminationType(code);
    const QString item = (forced ? QStringLiteral("HBNF") : QStringLiteral("HBN")) + type.itemName;
    return {QStringLiteral("mnu") + item,
            QStringLiteral("smnu") + item,
            forced,
            type.menuCaption,
            exitQuestion(exitActionText({&type, forced})),
            type.exitFlags(forced)};
}

} // namespace

const std::array<HaltBoxNowCommand, 6>& haltBoxNowCommands()
{
    // Each menu lists reboot, log off, shut down.
    static const std::array<HaltBoxNowCommand, 6> commands = {
        commandFor(kTypeReboot, false), commandFor(kTypeLogOff, false), commandFor(kTypeShutdown, false),
        commandFor(kTypeReboot, true),  commandFor(kTypeLogOff, true),  commandFor(kTypeShutdown, true),
    };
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
    if (const TerminationType* row = findTerminationType(type.Type))
        text += u' ' + row->actionPhrase;
    return text + u'?';
}

} // namespace haltbox
