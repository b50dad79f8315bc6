#include "platform/linux/xdg_autostart.h"
#include "settings/settings_save.h"
#include "support/test_support.h"
#include "ui/settings/folder_list_editor.h"
#include "ui/settings/page_table.h"
#include "ui/settings/settings_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace haltbox;

namespace {

const QDate kToday(2026, 6, 17); // a Wednesday

struct FieldCase
{
    const char* label;
    NumberField field;
    const char* text;
    const char* month; // for the day check
    const char* year;
    const char* refusal; // empty: accepted
    const char* shown;   // the text after an accepted check
};

[[maybe_unused]] void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.label;
}

const FieldCase kFieldCases[] = {
    {"month 7 pads", NumberField::Month, "7", "", "", "", "07"},
    {"month 13", NumberField::Month, "13", "", "", "Invalid month entered. Please try again.", ""},
    {"month 0", NumberField::Month, "0", "", "", "Invalid month entered. Please try again.", ""},
    {"month 00", NumberField::Month, "00", "", "", "Invalid month entered. Please try again.", ""},
    {"month empty", NumberField::Month, "", "", "", "Invalid month entered. Please try again.", ""},
    {"Feb 29 leap", NumberField::Day, "29", "02", "2024", "", "29"},
    {"Feb 29 not leap", NumberField::Day, "29", "02", "2025", "Invalid day entered. Please try again.", ""},
    {"Apr 31", NumberField::Day, "31", "04", "2026", "Invalid day entered. Please try again.", ""},
    {"Dec 31", NumberField::Day, "31", "12", "2026", "", "31"},
    {"day empty", NumberField::Day, "", "12", "2026", "Invalid day entered. Please try again.", ""},
    {"day 5 pads", NumberField::Day, "5", "12", "2026", "", "05"},
    {"day, month emptied", NumberField::Day, "31", "", "2026", "", "31"},
    {"day, year emptied", NumberField::Day, "29", "02", "", "", "29"},
    {"year this year", NumberField::Year, "2026", "", "", "", "2026"},
    {"year last year", NumberField::Year, "2025", "", "", "Invalid year entered. Please try again.", ""},
    {"year 3000", NumberField::Year, "3000", "", "", "", "3000"},
    {"year 2 no pad", NumberField::Year, "2", "", "", "Invalid year entered. Please try again.", ""},
    {"hour 24", NumberField::Hour, "24", "", "", "Invalid hour entered. Please try again.", ""},
    {"hour 23", NumberField::Hour, "23", "", "", "", "23"},
    {"hour 9 pads", NumberField::Hour, "9", "", "", "", "09"},
    {"hour empty stays", NumberField::Hour, "", "", "", "", ""},
    {"minute 60", NumberField::Minute, "60", "", "", "Invalid minute entered. Please try again.", ""},
    {"minute 0 pads", NumberField::Minute, "0", "", "", "", "00"},
    {"second 60", NumberField::Second, "60", "", "", "Invalid second entered. Please try again.", ""},
    {"warning 0", NumberField::WarningMinutes, "0", "", "", "Please enter a valid value.", ""},
    {"warning a", NumberField::WarningMinutes, "a", "", "", "Please enter a valid value.", ""},
    {"warning 5", NumberField::WarningMinutes, "5", "", "", "", "5"},
    {"after 0", NumberField::MinutesAfter, "0", "", "", "Please enter a non-zero value.", ""},
    {"after 000", NumberField::MinutesAfter, "000", "", "", "Please enter a non-zero value.", ""},
    {"after empty", NumberField::MinutesAfter, "", "", "", "Please enter a non-zero value.", ""},
    {"after 999", NumberField::MinutesAfter, "999", "", "", "", "999"},
    {"after 1", NumberField::MinutesAfter, "1", "", "", "", "1"},
    {"huge number", NumberField::Hour, "99999999999999999999999", "", "",
     "Invalid hour entered. Please try again.", ""},
};

class FieldChecks : public ::testing::TestWithParam<FieldCase>
{
};

} // namespace

// Each field's check gives its message, or accepts and pads the text as the field shows it.
TEST_P(FieldChecks, RefuseWithTheirMessageOrPad)
{
    const FieldCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(fieldRefusal(c.field, text, QString::fromUtf8(c.month), QString::fromUtf8(c.year), kToday),
              QString::fromUtf8(c.refusal));
    if (*c.refusal == '\0') {
        EXPECT_EQ(paddedField(c.field, text), QString::fromUtf8(c.shown));
    }
}
INSTANTIATE_TEST_SUITE_P(Fields, FieldChecks, ::testing::ValuesIn(kFieldCases));

// The filters: digits only, 32-127, and the password's printable characters; control characters
// (Ctrl+V is 22) never pass.
TEST(KeyFilters, PassTheirCharactersOnly)
{
    EXPECT_TRUE(passesFilter(KeyFilter::Digits, QStringView(u"0123456789")));
    EXPECT_FALSE(passesFilter(KeyFilter::Digits, QChar(u'a')));
    EXPECT_FALSE(passesFilter(KeyFilter::Digits, QStringView(u"1 2")));
    EXPECT_TRUE(passesFilter(KeyFilter::Printable, QChar(u'a')));
    EXPECT_FALSE(passesFilter(KeyFilter::Printable, QChar(22)));
    EXPECT_TRUE(passesFilter(KeyFilter::Password, QChar(u'~')));
    EXPECT_FALSE(passesFilter(KeyFilter::Password, QChar(127)));
    EXPECT_FALSE(passesFilter(KeyFilter::Password, QChar(22)));
    // Only what the deactivation password box takes, or the user could lock themselves out.
    EXPECT_FALSE(passesFilter(KeyFilter::Password, QStringView(u"Grüße")));
    EXPECT_TRUE(passesFilter(KeyFilter::Password, QStringView(u"Gruesse ~1")));
}

// Every row of both page tables: its text, its keys, and the gate of the Advanced Settings.
TEST(PageTables, KeysLeadToTheirRows)
{
    struct Case
    {
        DialogKind kind;
        const char* key;
        int row;
    };
    const Case cases[] = {
        {DialogKind::Settings, "welcome", 0},
        {DialogKind::Settings, "countdown", 1},
        {DialogKind::Settings, "dct", 2},
        {DialogKind::Settings, "deac", 3},
        {DialogKind::Settings, "Deactivation", 3},
        {DialogKind::Settings, "eject", 4},
        {DialogKind::Settings, "folder", 5},
        {DialogKind::Settings, "folders", 5},
        {DialogKind::Settings, "name", 6},
        {DialogKind::Settings, "  PP  ", 7},
        {DialogKind::Settings, "password protect", 7},
        {DialogKind::Settings, "passwordprotect", 7},
        {DialogKind::Settings, "termdate", 8},
        {DialogKind::Settings, "td", 8},
        {DialogKind::Settings, "termination date", 8},
        {DialogKind::Settings, "terminationdate", 8},
        {DialogKind::Settings, "tt", 9},
        {DialogKind::Settings, "termtime", 9},
        {DialogKind::Settings, "ttype", 10},
        {DialogKind::Settings, "termtype", 10},
        {DialogKind::Settings, "wm", 11},
        {DialogKind::Settings, "warnmess", 11},
        {DialogKind::Settings, " Trigger ", 12},
        {DialogKind::Settings, "nothing", 0},
        {DialogKind::Settings, "atss", 0},
        {DialogKind::Advanced, "dct", 0},
        {DialogKind::Advanced, "atss", 1},
        {DialogKind::Advanced, "AT Startup Settings", 1},
        {DialogKind::Advanced, "   Countdown", 2},
        {DialogKind::Advanced, "deac", 3},
        {DialogKind::Advanced, "eject", 4},
        {DialogKind::Advanced, "folders", 5},
        {DialogKind::Advanced, "name", 6},
        {DialogKind::Advanced, "pp", 7},
        {DialogKind::Advanced, "td", 8},
        {DialogKind::Advanced, "tt", 9},
        {DialogKind::Advanced, "ttype", 10},
        {DialogKind::Advanced, "wm", 11},
        {DialogKind::Advanced, "trigger", 12},
        {DialogKind::Advanced, "cd", 13},
        {DialogKind::Advanced, "confirmd", 13},
        {DialogKind::Advanced, "confirmation dialogs", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageRowForKey(c.kind, QString::fromUtf8(c.key)), c.row) << c.key;
    EXPECT_EQ(pageRows(DialogKind::Settings).size(), 13u);
    EXPECT_EQ(pageRows(DialogKind::Advanced).size(), 14u);
    // The gate holds the row texts of the sub-pages, never the short keys.
    for (const char* gated :
         {"countdown", "deactivation", "eject", "folders", "name", "password protect", "termination date",
          "termination time", "termination type", "warning message", "trigger", "   Name  "})
        EXPECT_TRUE(isGatedKey(DialogKind::Advanced, QString::fromUtf8(gated))) << gated;
    for (const char* free : {"deac", "folder", "pp", "td", "tt", "wm", "ttype", "atss", "cd", "welcome"})
        EXPECT_FALSE(isGatedKey(DialogKind::Advanced, QString::fromUtf8(free))) << free;
    EXPECT_FALSE(isGatedKey(DialogKind::Settings, QStringLiteral("name")));
    EXPECT_EQ(descriptionForRowText(DialogKind::Settings, QStringLiteral("Termination Time")),
              QStringLiteral("Set the time when you want HaltBox to Terminate Windows"));
    EXPECT_EQ(descriptionForRowText(DialogKind::Advanced, QStringLiteral("   Name")),
              QStringLiteral("Set a name to display"));
}

// Seen from a Wednesday: Monday is 5 days ahead, Friday 2, Wednesday today.
TEST(WeekdayDate, LiesZeroToSixDaysAhead)
{
    EXPECT_EQ(nextWeekdayDate(2, kToday), kToday.addDays(5));
    EXPECT_EQ(nextWeekdayDate(6, kToday), kToday.addDays(2));
    EXPECT_EQ(nextWeekdayDate(4, kToday), kToday);
}

// The switches of the start-up entry, in their order.
TEST(AutostartEntry, SwitchesAndQuoting)
{
    EXPECT_EQ(autostartSwitches({true, false, true}), QStringLiteral(" /ata /m"));
    EXPECT_EQ(autostartSwitches({true, true, false}), QString());
    EXPECT_EQ(autostartSwitches({true, false, false}), QStringLiteral(" /m"));

    struct Case
    {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/haltbox", "/usr/bin/haltbox"},
        {"/opt/Halt Box/haltbox", "\"/opt/Halt Box/haltbox\""},
        {"/opt/a$b/haltbox", "\"/opt/a\\\\$b/haltbox\""},
        {"/opt/a\"b/haltbox", "\"/opt/a\\\\\"b/haltbox\""},
        {"/opt/a\\b/haltbox", "\"/opt/a\\\\\\\\b/haltbox\""},
        {"/opt/100%/haltbox", "/opt/100%%/haltbox"},
        {"/opt/x;rm/haltbox", "\"/opt/x;rm/haltbox\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

// The entry file: its Exec line holds the absolute path (no ".exe") and the switches; switching off
// deletes it, and an entry that is not there is no failure.
TEST(AutostartEntry, WrittenAndDeleted)
{
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/autostart-XXXXXX"));
    const QString entry = dir.path() + QStringLiteral("/autostart/haltbox.desktop");
    XdgAutostart autostart(QStringLiteral("/opt/Halt Box/haltbox"), entry);
    QString error;
    ASSERT_TRUE(autostart.enable(QStringLiteral(" /ata /m"), &error)) << error.toStdString();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/Halt Box/haltbox\" /ata /m\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_FALSE(text.contains(QStringLiteral(".exe")));
    ASSERT_TRUE(autostart.disable(&error));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_TRUE(autostart.disable(&error));
}

// The entry runs a command at every login: under umask 000 no one else may write it. The folders the
// program makes are 0700, the entry is 0600 (written anew too), and a folder that was there keeps its
// mode. What the entry holds reads back as its switches, whatever the program's path.
TEST(AutostartEntry, NoOneElseMayWriteItWhateverTheUmask)
{
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/autostart-XXXXXX"));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ExeGroup));
    const QString entry = dir.path() + QStringLiteral("/config/autostart/haltbox.desktop");
    const auto mode = [](const QString& path) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
    };
    const mode_t saved = ::umask(0);
    for (const QString& program :
         {QStringLiteral("/opt/Halt Box/haltbox"), QStringLiteral("/usr/bin/haltbox")}) {
        XdgAutostart autostart(program, entry);
        EXPECT_EQ(autostart.current(), std::nullopt);
        QString error;
        EXPECT_TRUE(autostart.enable(QStringLiteral(" /ata /m"), &error)) << error.toStdString();
        EXPECT_EQ(autostart.current(), std::optional<QString>(QStringLiteral(" /ata /m")));
        EXPECT_TRUE(autostart.enable(QString(), &error)) << error.toStdString();
        EXPECT_EQ(autostart.current(), std::optional<QString>(QString()));
        EXPECT_EQ(mode(entry), 0600u);
        EXPECT_EQ(mode(dir.path() + QStringLiteral("/config")), 0700u);
        EXPECT_EQ(mode(dir.path() + QStringLiteral("/config/autostart")), 0700u);
        EXPECT_EQ(mode(dir.path()), 0750u);
        EXPECT_EQ(QDir(dir.path() + QStringLiteral("/config/autostart")).entryList(QDir::Files),
                  QStringList{QStringLiteral("haltbox.desktop")});
        EXPECT_TRUE(autostart.disable(&error));
        EXPECT_EQ(autostart.current(), std::nullopt);
    }
    ::umask(saved);
}

// A program killed inside a write of the entry leaves the new entry under a temporary name. The next
// start removes such files, and only those: a regular file named as the entry with a dot and six
// letters or digits, that no write in progress holds. Links (and what they lead to), other kinds of
// files and other names stay.
TEST(AutostartEntry, TheNextStartRemovesWhatAKilledWriteLeft)
{
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/autostart-XXXXXX"));
    const QString folder = dir.path() + QStringLiteral("/autostart");
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const auto make = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("[Desktop Entry]\n") > 0;
    };
    ASSERT_TRUE(make(elsewhere + QStringLiteral("/target")));
    ASSERT_TRUE(make(elsewhere + QStringLiteral("/haltbox.desktop.Ab3dE9")));

    struct Case
    {
        const char* name;
        enum { File, Link, Folder, Fifo } kind;
        bool removed;
    };
    const Case cases[] = {
        {"haltbox.desktop.Ab3dE9", Case::File, true},
        {"haltbox.desktop.000000", Case::File, true},
        {"haltbox.desktop.Ab3dE", Case::File, false},   // five characters
        {"haltbox.desktop.Ab3dE9x", Case::File, false}, // seven
        {"haltbox.desktop.Ab-dE9", Case::File, false},  // not mkstemp's
        {"haltbox.desktopxAb3dE9", Case::File, false},
        {"haltbox.desktop~", Case::File, false},
        {"other.desktop.Ab3dE9", Case::File, false},
        {"Haltbox.desktop.Ab3dE9", Case::File, false},
        {"haltbox.desktop.L1nkxx", Case::Link, false},
        {"haltbox.desktop.D1rxxx", Case::Folder, false},
        {"haltbox.desktop.F1foxx", Case::Fifo, false},
        {"haltbox.desktop.Wr1tes", Case::File, false}, // a write holds it, below
    };
    for (const Case& c : cases) {
        const QString path = folder + u'/' + QString::fromUtf8(c.name);
        const QByteArray native = QFile::encodeName(path);
        switch (c.kind) {
        case Case::File:
            ASSERT_TRUE(make(path)) << c.name;
            break;
        case Case::Link:
            ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/target"), path)) << c.name;
            break;
        case Case::Folder:
            ASSERT_TRUE(QDir().mkdir(path)) << c.name;
            break;
        case Case::Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0) << c.name;
            break;
        }
    }
    // A write in progress in another process holds its file locked until the rename.
    const int held = ::open(QFile::encodeName(folder + QStringLiteral("/haltbox.desktop.Wr1tes")).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    XdgAutostart autostart(QStringLiteral("/usr/bin/haltbox"), folder + QStringLiteral("/haltbox.desktop"));
    QString error;
    ASSERT_TRUE(autostart.enable(QStringLiteral(" /m"), &error)) << error.toStdString();
    // The start-up brings the entry in line, which it already is.
    ASSERT_TRUE(reconcileAutostart(autostart, {true, false, false}, &error)) << error.toStdString();
    ::close(held);

    EXPECT_EQ(autostart.current(), std::optional<QString>(QStringLiteral(" /m")));
    for (const Case& c : cases) {
        const QFileInfo info(folder + u'/' + QString::fromUtf8(c.name));
        EXPECT_EQ(!info.exists() && !info.isSymLink(), c.removed) << c.name;
    }
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/target")));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/haltbox.desktop.Ab3dE9")));
}

// The entry of the current user lies in the configuration folder the tests point to.
TEST(AutostartEntry, LivesInTheConfigurationFolder)
{
    EXPECT_EQ(XdgAutostart::defaultEntryPath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/haltbox.desktop"));
}

// Only an absolute path that names an existing directory, literally, may be added; the root question
// is asked for "/" and every spelling of it, and for the root of a mounted file system.
TEST(FolderChecks, LiteralAbsoluteDirectoriesAndTheirRoots)
{
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/folders-XXXXXX"));
    const QString base = dir.path();
    QDir().mkpath(base + QStringLiteral("/sub"));
    QFile file(base + QStringLiteral("/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), base + QStringLiteral("/toroot")));

    struct Case
    {
        QString path;
        bool accepted;
        bool root;
    };
    const Case cases[] = {
        {base + QStringLiteral("/sub"), true, false},
        {base + QStringLiteral("/su*"), false, false},  // no pattern expansion
        {base + QStringLiteral("/su"), false, false},   // a partial name is no folder
        {base + QStringLiteral("/file"), false, false}, // a file is no folder
        {QStringLiteral("sub"), false, false},          // relative
        // The file-system root is refused in every spelling; another file system's root is a root.
        {QStringLiteral("/"), false, true},
        {QStringLiteral("//"), false, true},
        {QStringLiteral("/tmp/.."), false, true},
        {base + QStringLiteral("/toroot"), false, true},
        {QStringLiteral("/proc"), true, true}, // a mounted file system's root
        {base + QStringLiteral("/sub") + QChar(0x17) + QStringLiteral("x"), false, false},
    };
    for (const Case& c : cases) {
        const FolderCheck check = checkFolder(c.path);
        EXPECT_EQ(folderRefusal(c.path, check).isEmpty(), c.accepted) << c.path.toStdString();
        if (check.isDirectory) {
            EXPECT_EQ(check.isRoot, c.root) << c.path.toStdString();
            EXPECT_EQ(check.isFileSystemRoot, check.resolved == QStringLiteral("/")) << c.path.toStdString();
        }
    }
    EXPECT_EQ(
        folderRefusal(QStringLiteral("//"), checkFolder(QStringLiteral("//"))),
        QStringLiteral("The selected folder is the root of the file system, which HaltBox never clears. "
                       "Please choose another folder."));
    // A list made before these checks, by haltbox-reg or by an import: its first entry that the
    // clearing would pass over although the folder is there is named; missing, relative and
    // plain folders pass (a stick may be away).
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/sub"), base + QStringLiteral("/tosub")));
    const QString sub = QFileInfo(base + QStringLiteral("/sub")).canonicalFilePath();
    EXPECT_EQ(listedFolderRefusal({base + QStringLiteral("/sub"), base + QStringLiteral("/missing"),
                                   QStringLiteral("relative"), QStringLiteral("/proc")}),
              QString());
    EXPECT_EQ(
        listedFolderRefusal(
            {base + QStringLiteral("/sub"), base + QStringLiteral("/tosub/."), QStringLiteral("//")}),
        QStringLiteral("The folder \"%1/tosub/.\" in the list is reached through a symbolic link, and "
                       "HaltBox never clears a folder through a link. Please remove it from the list and "
                       "add the folder that the link leads to:\n\n%2")
            .arg(base, sub));
    EXPECT_EQ(
        listedFolderRefusal({QStringLiteral("/tmp/..")}),
        QStringLiteral("The folder \"/tmp/..\" in the list is the root of the file system, which HaltBox "
                       "never clears. Please remove it from the list."));
    EXPECT_EQ(folderRefusal(QStringLiteral("nowhere"), checkFolder(QStringLiteral("nowhere"))),
              QStringLiteral("The selected folder was not found. Please try again."));
}

struct WarningPageCase
{
    const char* stages;
    bool snooze;
    const char* snoozeMinutes;
    const char* snoozeCount;
    const char* refusal; // the start of the message, or none
};

// The Warning Message page refuses later warnings that are not a descending list below the warning's
// minutes, and snoozes outside their bounds; a refused page stores nothing.
TEST(WarningPageChecks, StagesAndSnoozes)
{
    const std::vector<WarningPageCase> cases{
        {"", false, "", "", nullptr},
        {"5,1", true, "10", "3", nullptr},
        {" 9, 8 ,7,1", true, "1", "99", nullptr},
        {"9,8,7,6,5", false, "", "", "The later warnings"},
        {"1,5", false, "", "", "The later warnings"},
        {"10", false, "", "", "The later warnings"},
        {"five", false, "", "", "The later warnings"},
        {"", true, "0", "3", "The minutes of a snooze"},
        {"", true, "121", "3", "The minutes of a snooze"},
        {"", true, "", "3", "The minutes of a snooze"},
        {"", true, "10", "0", "The number of snoozes"},
        {"", true, "10", "100", "The number of snoozes"},
        {"", false, "0", "0", nullptr}, // not allowed: its fields are not checked
    };
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0));
    for (const WarningPageCase& c : cases) {
        DialogInput in;
        in.warningEnabled = true;
        in.warningMinutes = QStringLiteral("10");
        in.warningStages = QString::fromUtf8(c.stages);
        in.snoozeEnabled = c.snooze;
        in.snoozeMinutes = QString::fromUtf8(c.snoozeMinutes);
        in.snoozeCount = QString::fromUtf8(c.snoozeCount);
        const std::optional<Refusal> r =
            pageRefusal(DialogKind::Settings, CheckedPage::WarningMessage, in, now);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(r.has_value()) << c.stages << " " << c.snoozeMinutes << " " << c.snoozeCount;
            if (!r) {
                const TerminationSettingsRecord stored = settingsRecordFrom(in, {}, now);
                EXPECT_EQ(stored.WarningMessage.Stages, in.warningStages.trimmed());
                EXPECT_EQ(stored.Snooze.Enabled, c.snooze);
            }
        } else {
            ASSERT_TRUE(r.has_value()) << c.stages << " " << c.snoozeMinutes << " " << c.snoozeCount;
            EXPECT_EQ(r->page, PageId::WarningMessage);
            EXPECT_TRUE(r->message.startsWith(QString::fromUtf8(c.refusal))) << r->message.toStdString();
        }
    }
}
