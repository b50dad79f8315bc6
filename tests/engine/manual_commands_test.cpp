#include "engine/manual_commands.h"
#include "platform/termination_types.h"
#include "settings/command_line.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;

// Every action is offered once plain and once forced, under a name of its own, and each command
// requests exactly that action: its flags taken apart give the action and the force back, and its
// question is the action's own.
TEST(HaltBoxNow, EachActionPlainAndForced)
{
    const auto& commands = haltBoxNowCommands();
    ASSERT_EQ(commands.size(), 2 * actions().size());
    QStringList items;
    for (const HaltBoxNowCommand& c : commands) {
        SCOPED_TRACE(c.item.toStdString());
        items << c.item;
        const auto request = exitRequestFromFlags(c.flags);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->forced, c.forced);
        EXPECT_EQ(c.question, request->type->questionText(c.forced));
        EXPECT_EQ(c.caption, request->type->menuText());
        EXPECT_TRUE(c.item.startsWith(c.forced ? QStringLiteral("mnuHBNF") : QStringLiteral("mnuHBN")));
    }
    items.removeDuplicates();
    EXPECT_EQ(static_cast<std::size_t>(items.size()), commands.size());
    // The plain ones first, each in the menus' order, then the forced ones in the same order.
    for (std::size_t i = 0; i < actions().size(); ++i) {
        EXPECT_FALSE(commands[i].forced);
        EXPECT_TRUE(commands[i + actions().size()].forced);
        EXPECT_EQ(commands[i].flags | kForceFlag, commands[i + actions().size()].flags);
    }
}

// The command line names each action by a word of its own, and reads it back.
TEST(Actions, CommandNamesGoBothWays)
{
    QStringList names;
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.commandName.toStdString());
        names << action.commandName;
        EXPECT_EQ(commandTypeName(action.code), action.commandName);
        EXPECT_EQ(commandTypeFromName(action.commandName), action.code);
        EXPECT_EQ(findAction(action.code), &action);
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(actions().size()));
    EXPECT_EQ(commandTypeFromName(QStringLiteral("LOGOFF")), std::nullopt);
    EXPECT_EQ(commandTypeName(3), QString());
    EXPECT_EQ(findAction(3), nullptr);
}

TEST(HaltBoxNow, PlainAndForcedFollowTheirOwnSwitch)
{
    ConfirmOptionsRecord confirm;
    confirm.HaltBoxNow = false;
    confirm.ForceHaltBoxNow = true;
    for (const HaltBoxNowCommand& c : haltBoxNowCommands())
        EXPECT_EQ(haltBoxNowNeedsConfirmation(c, confirm), c.forced) << c.item.toStdString();
    confirm.HaltBoxNow = true;
    confirm.ForceHaltBoxNow = false;
    for (const HaltBoxNowCommand& c : haltBoxNowCommands())
        EXPECT_EQ(haltBoxNowNeedsConfirmation(c, confirm), !c.forced) << c.item.toStdString();
}

TEST(ExitFlags, TakenApartIntoTypeAndForce)
{
    struct Case
    {
        std::int32_t flags;
        std::int32_t type; // -1: not an exit request
        bool forced;
    };
    const Case cases[] = {
        {0, kTypeLogOff, false},  {1, kTypeShutdown, false}, {2, kTypeReboot, false}, {4, kTypeLogOff, true},
        {5, kTypeShutdown, true}, {6, kTypeReboot, true},    {3, -1, false},          {7, -1, false},
        {8, -1, false},           {-1, -1, false},           {-4, -1, false},         {0x10000, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto request = exitRequestFromFlags(c.flags);
        ASSERT_EQ(request.has_value(), c.type >= 0);
        if (!request)
            continue;
        EXPECT_EQ(request->type->code, c.type);
        EXPECT_EQ(request->forced, c.forced);
        EXPECT_EQ(request->type->exitFlags(c.forced), c.flags);
    }
}
