/*
 * Tests how the termination sequence chains its steps over fake jobs, with no real folders or
 * drives touched. Each test reads the journal, which the constructor fills from the sequence's
 * folder-clearing, disk-ejection and exit signals. Setting `jobs.holdSteps` keeps each step's job
 * pending until `finishStep` ends it. This lets a test abort, restart or delete the sequence in
 * the middle of a run.
 */
#include "engine/termination_sequence.h"
#include "support/fake_jobs.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace haltbox;
using namespace haltbox::test;

namespace {

using Journal = QStringList;

// The sequence over fake jobs; the journal records the steps as they begin ("Form6", "Form7", the
// windows that show them) and the exit request, in order.
class SequenceFixture : public ::testing::Test
{
protected:
    // The owner, not the sequence, is the context of each connection, so the journal lambdas
    // belong to the fixture's lifetime.
    SequenceFixture()
    {
        QObject::connect(sequence, &TerminationSequence::folderClearingStarted, &owner,
                         [this] { journal.append(QStringLiteral("Form6")); });
        QObject::connect(sequence, &TerminationSequence::diskEjectionStarted, &owner,
                         [this] { journal.append(QStringLiteral("Form7")); });
        QObject::connect(sequence, &TerminationSequence::exitRequested, &owner, [this](std::int32_t flags) {
            journal.append(QStringLiteral("exit %1").arg(flags));
        });
    }

    // Asks for both steps with the force flag set and type 1; the FoldersThenEject case shows this
    // ends in "exit 5".
    ActiveTerminationRecord clearAndEject() const
    {
        ActiveTerminationRecord a;
        a.Folders = {true, {QStringLiteral("/nowhere")}};
        a.Eject = {true, QStringLiteral("EF")};
        a.TerminationType = {true, 1};
        return a;
    }

    Journal journal;
    FakeJobs jobs;
    QObject owner;
    // The sequence is a child of `owner`. Members are destroyed in reverse order, so `owner`
    // deletes the sequence before `jobs` and `journal`, which the sequence still uses.
    TerminationSequence* sequence = new TerminationSequence(jobs.factory(), &owner);
};

// `drives` is filled in even when `eject` is off, so a case can show that drive letters alone
// start no ejection.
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

// Lets gtest print a failing parameter by its name instead of its bytes.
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

    // With `holdSteps` off, the fake jobs finish at once, so the whole run ends inside `start` and
    // the journal is complete here.
    sequence->start(a);
    EXPECT_EQ(journal, strings(c.journal));
    EXPECT_FALSE(sequence->isRunning());
    // Each job has its own copy of the record's list.
    EXPECT_EQ(jobs.folderLists.size(), journal.count(QStringLiteral("Form6")));
    EXPECT_EQ(jobs.driveLists.size(), journal.count(QStringLiteral("Form7")));
    for (const QStringList& folders : jobs.folderLists)
        EXPECT_EQ(folders, QStringList{QStringLiteral("/nowhere")});
    for (const QString& drives : jobs.driveLists)
        EXPECT_EQ(drives, QString::fromLatin1(c.drives));
}

// The expected exit flags are the type plus 4 when force is set: type 2 forced gives 6 and type 1
// forced gives 5. An empty drive string skips Form7 even when ejection is on.
INSTANTIATE_TEST_SUITE_P(
    TerminationSequence, TerminationSequenceCases,
    ::testing::Values(StepsCase{"Nothing", false, false, "EF", false, 0, {"exit 0"}},
                      StepsCase{"FoldersOnly", true, false, "EF", false, 1, {"Form6", "exit 1"}},
                      StepsCase{"EjectOnly", false, true, "E", true, 2, {"Form7", "exit 6"}},
                      StepsCase{"EjectWithoutDrives", false, true, "", false, 2, {"exit 2"}},
                      StepsCase{"DrivesWithoutEject", false, false, "E", true, 0, {"exit 4"}},
                      StepsCase{"FoldersThenEject", true, true, "EF", true, 1, {"Form6", "Form7", "exit 5"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SequenceFixture, EachStepWaitsForItsJobToFinish)
{
    jobs.holdSteps = true;
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::FolderClearing);

    // Started again while running: nothing new.
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6"}));

    // Only finishing the held job moves the sequence to its next step.
    jobs.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form7"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::DiskEjection);
    jobs.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form7", "exit 5"}));
    EXPECT_FALSE(sequence->isRunning());
}

// An abort in either step: the step's job is stopped and may still say it finished, but nothing
// follows it.
TEST_F(SequenceFixture, AbortedDuringAStepNothingFollows)
{
    for (const int stepsBeforeAbort : {0, 1}) {
        SCOPED_TRACE(stepsBeforeAbort);
        journal.clear();
        jobs.holdSteps = true;
        sequence->start(clearAndEject());
        for (int i = 0; i < stepsBeforeAbort; ++i)
            jobs.finishStep();
        const QStringList before = journal;
        // A guarded pointer keeps the job in reach after the abort, so the test can check that it
        // was stopped.
        QPointer<TerminationJob> job = sequence->job();
        ASSERT_FALSE(job.isNull());
        sequence->abort();
        EXPECT_FALSE(sequence->isRunning());
        EXPECT_TRUE(job->isStopped());
        // This plays a stopped job that still reports it finished; the journal must not change.
        jobs.finishStep();
        EXPECT_EQ(journal, before);
        EXPECT_FALSE(journal.join(u' ').contains(QStringLiteral("exit")));
    }
}

TEST_F(SequenceFixture, AJobThatFinishesAfterTheSequenceIsGoneIsIgnored)
{
    jobs.holdSteps = true;
    sequence->start(clearAndEject());
    // Deleting a QObject removes it from its parent, so `owner` will not delete it a second time.
    delete sequence;
    jobs.finishStep();
    EXPECT_EQ(journal, strings({"Form6"}));
}

// A step's late answer from an aborted run does not move a new run on.
TEST_F(SequenceFixture, ALateAnswerDoesNotMoveANewRunOn)
{
    jobs.holdSteps = true;
    sequence->start(clearAndEject());
    // Taking out the first run's finish callback leaves `finishStep` free to drive only the new
    // run's job.
    std::function<void()> late = std::exchange(jobs.heldStep, {});
    sequence->abort();
    sequence->start(clearAndEject());
    EXPECT_EQ(journal, strings({"Form6", "Form6"}));
    late();
    EXPECT_EQ(journal, strings({"Form6", "Form6"}));
    EXPECT_EQ(sequence->step(), TerminationSequence::Step::FolderClearing);
    // Two finishes are needed, one for folder clearing and one for ejection, before the exit is
    // requested.
    jobs.finishStep();
    jobs.finishStep();
    EXPECT_EQ(journal, strings({"Form6", "Form6", "Form7", "exit 5"}));
}
