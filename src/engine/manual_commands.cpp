#include "engine/manual_commands.h"

#include "platform/session_exit.h"

namespace haltbox {

namespace {

HaltBoxNowCommand commandFor(std::int32_t code, bool forced)
{
    const TerminationType& type = *findTerminationType(code);
    const QString item = (forced ? QStringLiteral("HBNF") : QStringLiteral("HBN")) + type.itemName;
    return {QStringLiteral("mnu") + item, QStringLiteral("smnu") + item, forced, type.menuText(),
            type.questionText(forced),    type.exitFlags(forced)};
}

} // namespace

const std::array<HaltBoxNowCommand, 6>& haltBoxNowCommands()
{
    // Each menu lists reboot, log off, shut down. The commands stay where they are; their texts are
    // made again on each call, in the language of the moment.
    static std::array<HaltBoxNowCommand, 6> commands;
    constexpr std::int32_t kOrder[] = {kTypeReboot, kTypeLogOff, kTypeShutdown};
    std::size_t i = 0;
    for (const bool forced : {false, true}) {
        for (const std::int32_t code : kOrder)
            commands[i++] = commandFor(code, forced);
    }
    return commands;
}

bool haltBoxNowNeedsConfirmation(const HaltBoxNowCommand& command, const ConfirmOptionsRecord& confirm)
{
    return command.forced ? confirm.ForceHaltBoxNow : confirm.HaltBoxNow;
}

QString doubleClickQuestion(const TerminationTypeRecord& type)
{
    if (const TerminationType* row = findTerminationType(type.Type))
        return row->questionText(type.Force);
    // A type code the program does not know keeps the question's frame, untranslated.
    return type.Force ? QStringLiteral("Are you sure you wish to forcefully?")
                      : QStringLiteral("Are you sure you wish to?");
}

} // namespace haltbox
