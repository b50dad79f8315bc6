// Form7 with a scripted drive service, the drive list's rules, and the side windows as the
// termination sequence runs them (each step answers once, however its window closed).
#include "../ui/main/ui_fakes.h"
#include "engine/disk_ejection.h"
#include "engine/program_state.h"
#include "platform/drive_list.h"
#include "startup/registry.h"
#include "support/memory_registry.h"
#include "support/test_support.h"
#include "ui/actions/disk_ejection_window.h"
#include "ui/common/twips.h"
#include "ui/windows/program_windows.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

// Answers each ejection a little later, as the real service does; refuses the letters it is told.
class ScriptedDrives final : public DriveService
{
public:
    void listDrives(QObject* context,
                    std::function<void(const std::optional<QList<DriveEntry>>&)> done) override
    {
        QTimer::singleShot(1ms, context, [done] { done(QList<DriveEntry>()); });
    }
    void ejectDrive(QChar letter, QObject* context, std::function<void(bool, const QString&)> done) override
    {
        requested << letter;
        pending = true;
        QTimer::singleShot(30ms, context, [this, letter, done] {
            pending = false;
            const bool refused = refuse.contains(letter);
            done(!refused, refused ? QStringLiteral("refused") : QString());
        });
    }

    QList<QChar> requested;
    QString refuse;
    bool pending = false;
};

QStringList runForm7(const QString& drives, DriveService* service, int* paintsWhilePending = nullptr)
{
    QPointer<Form7> form = new Form7(drives, service, nullptr, 10ms);
    QStringList lines;
    QObject::connect(form, &Form7::statusShown, form, [&lines](const QString& text) { lines << text; });
    // A timer of the window thread keeps running while a drive is being ejected.
    QTimer beat;
    int beats = 0;
    QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
        auto* scripted = dynamic_cast<ScriptedDrives*>(service);
        if (scripted != nullptr && scripted->pending)
            ++beats;
    });
    beat.start(1ms);
    form->open();
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }, 30s));
    if (paintsWhilePending != nullptr)
        *paintsWhilePending = beats;
    return lines;
}

} // namespace

TEST(Form7Test, IsTheEjectionWindow)
{
    QPointer<Form7> form = new Form7(QStringLiteral("A"), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("HaltBox - Ejecting Disks..."));
    EXPECT_EQ(form->size(), QSize(twipsToPixels(form, 4680), twipsToPixels(form, 735)));
    EXPECT_TRUE(form->isModal());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(form->statusText(), QStringLiteral("Ejecting Disks..."));
    delete form;
}

// Drives "a" and "D": the status names drive A, then drive D, and the service is asked for A and D;
// a refusal is passed over; the window thread runs on while a drive answers; the window ends.
TEST(Form7Test, WorksThroughTheLettersInOrder)
{
    ScriptedDrives drives;
    drives.refuse = QStringLiteral("A");
    int beats = 0;
    EXPECT_EQ(runForm7(QStringLiteral("aD"), &drives, &beats),
              (QStringList{QStringLiteral("Ejecting disk in drive A:..."),
                           QStringLiteral("Ejecting disk in drive D:...")}));
    EXPECT_EQ(drives.requested, (QList<QChar>{u'A', u'D'}));
    EXPECT_GT(beats, 0);
}

TEST(Form7Test, WithoutADriveServiceShowsEachLineAndEnds)
{
    EXPECT_EQ(runForm7(QStringLiteral("ad"), nullptr),
              (QStringList{QStringLiteral("Ejecting disk in drive A:..."),
                           QStringLiteral("Ejecting disk in drive D:...")}));
    EXPECT_EQ(runForm7(QString(), nullptr), QStringList());
}

TEST(DriveListRules, LettersTextsAndEjectableItems)
{
    EXPECT_EQ(ejectingDisksText(), QStringLiteral("Ejecting Disks..."));
    EXPECT_EQ(ejectingDiskText(u'E'), QStringLiteral("Ejecting disk in drive E:..."));
    EXPECT_EQ(ejectionLetters(QStringLiteral("adZ")), (QList<QChar>{u'A', u'D', u'Z'}));
    struct LetterCase
    {
        const char* text;
        char16_t letter;
    };
    for (const LetterCase& c : {LetterCase{"d: STICK", u'D'}, LetterCase{"Q", u'Q'}, LetterCase{"", 0},
                                LetterCase{"1:", 0}, LetterCase{" a", 0}}) {
        EXPECT_EQ(driveLetterOf(QString::fromLatin1(c.text)), QChar(c.letter)) << c.text;
    }
    EXPECT_EQ(driveListText(u'D', QStringLiteral("  SanDisk   Cruzer ")),
              QStringLiteral("D: SanDisk Cruzer"));
    EXPECT_EQ(driveListText(u'E', QString()), QStringLiteral("E:"));
    const QList<DriveEntry> drives{{u'A', QStringLiteral("A: dvd"), true},
                                   {u'B', QStringLiteral("B: disk"), false},
                                   {u'D', QStringLiteral("D: stick"), true}};
    EXPECT_EQ(ejectableDriveItems(drives),
              (QStringList{QStringLiteral("A: DVD"), QStringLiteral("D: STICK")}));
    EXPECT_TRUE(isEjectableDrive(QStringLiteral("d"), drives));
    EXPECT_FALSE(isEjectableDrive(QStringLiteral("b"), drives));
    EXPECT_FALSE(isEjectableDrive(QStringLiteral("c"), drives));
}

// The termination sequence's two steps: each calls `finished` exactly once, when its window has
// ended by itself, and when closeAll() closed it early.
TEST(ProgramWindowsSteps, EachStepFinishesOnce)
{
    FakeClock clock;
    FakePrompts prompts;
    MemoryRegistry store;
    clsReg reg(store);
    Journal journal;
    FakeSessionExit sessionExit(journal);
    FakeShell shell;
    ScriptedDrives drives;
    Services services{clock, prompts, reg, sessionExit, shell};
    services.drives = &drives;
    ProgramState state;
    state.ActiveTermination.Folders = {true, {}};
    state.ActiveTermination.Eject = {true, QStringLiteral("A")};
    QWidget owner;
    {
        ProgramWindows windows(state, services);
        int folders = 0;
        int ejection = 0;
        windows.runFolderClearing(&owner, [&] { ++folders; });
        windows.runDiskEjection(&owner, [&] { ++ejection; });
        EXPECT_TRUE(waitFor([&] { return folders == 1 && ejection == 1; }, 30s));
        windows.closeAll();

        windows.runFolderClearing(&owner, [&] { ++folders; });
        windows.runDiskEjection(&owner, [&] { ++ejection; });
        windows.closeAll();
        EXPECT_EQ(folders, 2);
        EXPECT_EQ(ejection, 2);
        windows.closeAll();
    }
}
