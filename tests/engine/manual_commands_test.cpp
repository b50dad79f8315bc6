#include "engine/exit_windows.h"
#include "engine/manual_commands.h"
#include "platform/session_exit.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;

TEST(HaltBoxNow, TheSixCommands)
{
    struct Expected
    {
        const char* item;
        const char* trayItem;
        bool forced;
        const char* question;
        std::int32_t flags;
    };
    const Expected expected[] = {
        {"mnuHBNReboot", "smnuHBNReboot", false, "Are you sure you wish to reboot this machine?", 2},
        {"mnuHBNLogOff", "smnuHBNLogOff", false, "Are you sure you wish to log off the current user?", 0},
        {"mnuHBNShutdown", "smnuHBNShutdown", false, "Are you sure you wish to shut down this machine?", 1},
        {"mnuHBNFReboot", "smnuHBNFReboot", true, "Are you sure you wish to forcefully reboot this machine?",
         6},
        {"mnuHBNFLogOff", "smnuHBNFLogOff", true,
         "Are you sure you wish to forcefully log off the current user?", 4},
        {"mnuHBNFShutdown", "smnuHBNFShutdown", true,
         "Are you sure you wish to forcefully shut down this machine?", 5},
    };
    const auto& commands = haltBoxNowCommands();
    ASSERT_EQ(commands.size(), std::size(expected));
    for (size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(expected[i].item);
        EXPECT_EQ(commands[i].item, QString::fromLatin1(expected[i].item));
        EXPECT_EQ(commands[i].trayItem, QString::fromLatin1(expected[i].trayItem));
        EXPECT_EQ(commands[i].forced, expected[i].forced);
        EXPECT_EQ(commands[i].question, QString::fromLatin1(expected[i].question));
        EXPECT_EQ(commands[i].flags, expected[i].flags);
    }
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

namespace {

class ScriptedExit final : public SessionExit
{
public:
    SessionExitResult exitWindows(std::int32_t flags) override
    {
        asked.append(flags);
        return result;
    }
    QList<std::int32_t> asked;
    SessionExitResult result;
};

} // namespace

TEST(ExitWindows, ReportsARefusalAndNothingElse)
{
    ScriptedExit session;
    test::FakePrompts prompts;

    session.result = {true, QString()};
    EXPECT_TRUE(exitWindows(session, prompts, 5));
    EXPECT_TRUE(prompts.shown.isEmpty());

    session.result = {false, QStringLiteral("HaltBox could not shut down this machine: access denied.")};
    EXPECT_FALSE(exitWindows(session, prompts, 1));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("HaltBox could not shut down this machine: access denied."));

    session.result = {false, QString()};
    EXPECT_FALSE(exitWindows(session, prompts, 0));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_FALSE(prompts.shown[1].text.isEmpty());

    EXPECT_EQ(session.asked, (QList<std::int32_t>{5, 1, 0}));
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
