/*
 * Tests that TerminationSequence runs the steps an ActiveTerminationRecord asks for. Folder
 * clearing shows "Form6" and disk ejection shows "Form7", always in that order, and the run ends
 * with one exitRequested signal carrying the flags. FakeSideWindows and the fixture's exit handler
 * write to one shared journal, so each test reads the order of events from it. With holdSteps set,
 * a step window stays open until finishStep, which lets the tests abort, restart or delete the
 * sequence mid-run.
 */
#include "support/test_support.h"
#include "ui/main/termination_sequence.h"
#include "ui_fakes.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// A main window stand-in, the side windows and the sequence; the journal records the side windows
// and the exit request in order.
class SequenceFixture : public ::testing::Test
{
protected:
    SequenceFixture()
    {
        // The lambda's context object is the window, so the connection dies with it; each exit
        // request is journalled as "exit" followed by its flags.
        QObject::connect(sequence, &TerminationSequence::exitRequested, &window, [this](std::int32_t flags) {
            journal.append(QStringLiteral("exit %1").arg(flags));
        });
    }

    // Asks for both steps, with drives "EF" and force on with type 1, so a full run journals
    // Form6, Form7 and then "exit 5".
    ActiveTerminationRecord clearAndEject() const
    {
        ActiveTerminationRecord a;
        a.Folders = {true, {QStringLiteral("/nowhere")}};
        a.Eject = {true, QStringLiteral("EF")};
        a.TerminationType = {true, 1};
        return a;
    }

    Journal journal;
    FakeSideWindows side{journal};
    QWidget window;
    // The sequence is a child of the window declared above it, so the window deletes it unless a
    // test has already done so.
    TerminationSequence* sequence = new TerminationSequence(side, &window);
};

struct StepsCase
{
    const char* name;
    bool folders;
    bool eject;
    const char* drives;
    bool force;
    std::int32_t type;
    std::vector<const char*> journal;
};

// Gives gtest the case's name to print instead of a byte dump of the struct.
[[maybe_unused]] void PrintTo(const StepsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminationSequenceCases : public SequenceFixture, public ::testing::WithParamInterface<StepsCase>
{
};

QStringList strings(const std::vector<const char*>& items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

} // namespace

TEST_P(TerminationSequenceCases, RunsTheStepsItsSettingsAskForInOrder)
{
    const StepsCase& c = GetParam();
    ActiveTerminationRecord a;
    a.Folders = {c.folders, {QStringLiteral("/nowhere")}};
    a.Eject = {c.eject, QString::fromLatin1(c.drives)};
    a.TerminationType = {c.force, c.type};

    sequence->start(a);
    EXPECT_EQ(journal, strings(c.journal));
    EXPECT_FALSE(sequence->isRunning());
    // The parent of the step windows is checked only when a step window was actually shown.
    if (journal.contains(QStringLiteral("Form6")) || journal.contains(QStringLiteral("Form7"))) {
        EXPECT_EQ(side.stepParent, &window);
    }
}

// The expected flags are the type plus 4 when force is on: "EjectOnly" forces type 2 and gets 6,
// and "DrivesWithoutEject" forces type 0 and gets 4. Ejection needs both the switch and a
// non-empty drive list.
INSTANTIATE_TEST_SUITE_P(
    TerminationSequence, TerminationSequenceCases,
    ::testing::Values(StepsCase{"Nothing", false, false, "EF", false, 0, {"exit 0"}},
                      StepsCase{"FoldersOnly", true, false, "EF", false, 1, {"Form6", "exit 1"}},
                      StepsCase{"EjectOnly", false, true, "E", true, 2, {"Form7", "exit 6"}},
                      StepsCase{"EjectWithoutDrives", false, true, "", false, 2, {"exit 2"}},
                      StepsCase{"DrivesWithoutEject", false, false, "E", true, 0, {"exit 4"}},
                      StepsCase{"FoldersThenEject", true, true, "EF", true, 1, {"Form6", "Form7", "exit 5"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SequenceFixture, EachStepWaitsForItsWindowToFinish)
{
    // Each step window now waits for finishStep, so the sequence can be observed while it stands
    // in a step.
    side.holdSteps = true;
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::FolderClearing);

    // Started again while running: nothing new.
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6"}));

    side.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form7"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::DiskEjection);
    side.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form7", "exit 5"}));
    EXPECT_FALSE(sequence->isRunning());
}

// An abort in either step: the step's window may still finish, but nothing follows it.
TEST_F(SequenceFixture, AbortedDuringAStepNothingFollows)
{
    for (const int stepsBeforeAbort : {0, 1}) {
        SCOPED_TRACE(stepsBeforeAbort);
        journal.clear();
        side.holdSteps = true;
        sequence->start(clearAndEject());
        for (int i = 0; i < stepsBeforeAbort; ++i)
            side.finishStep();
        const QStringList before = journal;
        // Abort comes while a step window is still open, so the finishStep below answers a run
        // that has already stopped.
        sequence->abort();
        EXPECT_FALSE(sequence->isRunning());
        side.finishStep();
        EXPECT_EQ(journal, before);
        EXPECT_FALSE(journal.join(u' ').contains(QStringLiteral("exit")));
    }
}

TEST_F(SequenceFixture, AWindowThatFinishesAfterTheSequenceIsGoneIsIgnored)
{
    side.holdSteps = true;
    sequence->start(clearAndEject());
    // Deleting the sequence while Form6 is held means the window's later answer has nothing to
    // advance.
    delete sequence;
    side.finishStep();
    EXPECT_EQ(journal, strings({"Form6"}));
}

// A step's late answer from an aborted run does not move a new run on.
TEST_F(SequenceFixture, ALateAnswerDoesNotMoveANewRunOn)
{
    side.holdSteps = true;
    sequence->start(clearAndEject());
    // Takes the first run's pending answer out of the fake, so that it can be delivered after the
    // abort and restart.
    std::function<void()> late = std::exchange(side.heldStep, {});
    sequence->abort();
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6", "Form6"}));
    // The stale answer is ignored, and the new run stays in folder clearing until its own window
    // finishes.
    late();
    EXPECT_EQ(journal, strings({"Form6", "Form6"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::FolderClearing);
    side.finishStep();
    side.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form6", "Form7", "exit 5"}));
}
