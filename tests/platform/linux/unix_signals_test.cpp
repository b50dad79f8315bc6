/*
 * Checks that UnixSignals turns SIGTERM, SIGINT and SIGHUP into its terminationRequested signal,
 * that a second instance made while one exists installs nothing, and that the SIGTERM handler from
 * before is back once the owner is destroyed.
 */
#include "platform/linux/unix_signals.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace haltbox;

namespace {

// A null new action makes sigaction only report the current handler, leaving it unchanged.
void (*currentHandler(int signalNumber))(int)
{
    struct sigaction action = {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

} // namespace

TEST(UnixSignals, TurnsTerminationSignalsIntoAQtSignal)
{
    const auto before = currentHandler(SIGTERM);
    {
        UnixSignals signals;
        ASSERT_TRUE(signals.isInstalled());
        // Only one owner of the handlers at a time.
        UnixSignals second;
        EXPECT_FALSE(second.isInstalled());

        QList<int> received;
        QObject::connect(&signals, &UnixSignals::terminationRequested, &signals,
                         [&](int number) { received.append(number); });
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            ASSERT_EQ(::raise(number), 0);
            // Waiting for each signal before raising the next fixes the order checked below.
            EXPECT_TRUE(test::waitFor([&] { return received.contains(number); })) << number;
        }
        EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
    }
    EXPECT_EQ(currentHandler(SIGTERM), before);
}
