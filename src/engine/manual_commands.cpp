#include "engine/manual_commands.h"

#include "platform/session_exit.h"

namespace haltbox {

namespace {

HaltBoxNowCommand commandFor(const Action& action, bool forced)
{
    const QString item = (forced ? QStringLiteral("mnuHBNF") : QStringLiteral("mnuHBN")) + action.itemName;
    return {item, forced, action.menuText(), action.questionText(forced), action.exitFlags(forced)};
}

} // namespace

const std::vector<HaltBoxNowCommand>& haltBoxNowCommands()
{
    // The commands stay where they are (the menus hold them); their texts are made again on each
    // call, in the language of the moment.
    static std::vector<HaltBoxNowCommand> commands(2 * actions().size());
    std::size_t i = 0;
    for (const bool forced : {false, true}) {
        for (const Action& action : actions())
            commands[i++] = commandFor(action, forced);
    }
    return commands;
}

bool haltBoxNowNeedsConfirmation(const HaltBoxNowCommand& command, const ConfirmOptionsRecord& confirm)
{
    return command.forced ? confirm.ForceHaltBoxNow : confirm.HaltBoxNow;
}

QString doubleClickQuestion(const TerminationTypeRecord& type)
{
    if (const SessionKeepingAction* keeping = sessionKeepingAction(type))
        return keeping->questionText();
    if (const Action* row = findAction(type.Type))
        return row->questionText(type.Force);
    // A type code the program does not know keeps the question's frame, untranslated.
    return type.Force ? QStringLiteral("Are you sure you wish to forcefully?")
                      : QStringLiteral("Are you sure you wish to?");
}

} // namespace haltbox
