// The backstop's decisions, from the clock and the policy alone: which sessions are past their grace,
// which are never touched, when the machine goes instead, and the timer's moments.
#include "haltbox-enforce/backstop.h"
#include "haltbox-enforce/enforce_tool.h"
#include "platform/user_process.h"
#include "settings/registry.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace haltbox;

namespace {

// Wraps SettingsStore::textValue so each policy entry below reads as a key name and a text, both
// written as Latin-1 literals.
RegValue text(const char* name, const char* data)
{
    return SettingsStore::textValue(QString::fromLatin1(name), QString::fromLatin1(data));
}

// Everyone: shut down at 17:30 on the day of the start, warned 5 minutes before, backstop 2 minutes
// after. Students: log off at 16:00, warned 10 minutes before. Staff: no backstop.
PolicyKeys labPolicy()
{
    PolicyKeys p;
    p.everyone = {text("susuact", "1"), text("sttexa", "1"), text("stthou", "17"), text("sttmin", "30"),
                  text("sttsec", "0"),  text("stdusd", "0"), text("stdwkd", "8"),  text("sttype", "1"),
                  text("swmsmi", "5"),  text("stbckm", "2")};
    // A group entry lists only the keys it changes, and the tests show the rest coming from
    // everyone: the students' moment is 16:00 + 10 + everyone's stbckm of 2. For staff, susuact
    // "0" alone leaves the group without a backstop.
    p.groups = {{QStringLiteral("students"),
                 {text("stthou", "16"), text("sttmin", "0"), text("sttype", "0"), text("swmsmi", "10")}},
                {QStringLiteral("staff"), {text("susuact", "0")}}};
    return p;
}

// Stands in for the system's user database. Uids 1001 to 1003 and 0 get a name and a group list,
// and any other uid, such as 120 or 4242, gets nullopt. The group list is what places a session
// under a policy group.
class TableUsers final : public UserGroups
{
public:
    std::optional<UserGroupsEntry> user(unsigned uid) const override
    {
        switch (uid) {
        case 1001:
            return UserGroupsEntry{QStringLiteral("ann"),
                                   {QStringLiteral("ann"), QStringLiteral("students")}};
        case 1002:
            return UserGroupsEntry{QStringLiteral("bob"), {QStringLiteral("bob"), QStringLiteral("staff")}};
        case 1003:
            return UserGroupsEntry{QStringLiteral("cat"), {QStringLiteral("cat")}};
        case 0:
            return UserGroupsEntry{QStringLiteral("root"), {QStringLiteral("root")}};
        default:
            return std::nullopt;
        }
    }
};

// Local wall-clock time on a December 2026 day, the 14th unless another is given. Each test sets
// the Berlin zone first, so these are the same instants on any machine.
QDateTime at(int h, int m, int day = 14)
{
    return QDateTime(QDate(2026, 12, day), QTime(h, m));
}

// The fields follow LoginSession's order: id, uid, user name, session class and start time.
LoginSession session(const char* id, unsigned uid, const char* user, const char* cls, QDateTime started)
{
    return {QString::fromLatin1(id), uid, QString::fromLatin1(user), QString::fromLatin1(cls), started};
}

} // namespace

TEST(Backstop, EndsExactlyTheSessionsPastTheirGrace)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    const TableUsers users;
    // The session started on the 13th is ended under every clock below. Its moment is counted on
    // its own start day, so 16:00 + 10 + 2 gives 16:12 on the 13th, which is before each case's
    // time.
    const std::vector<LoginSession> sessions = {
        session("s-ann", 1001, "ann", "user", at(8, 0)),   // students: 16:00 + 10 + 2 = 16:12
        session("s-bob", 1002, "bob", "user", at(8, 0)),   // staff: no backstop
        session("s-cat", 1003, "cat", "user", at(8, 0)),   // everyone: 17:30 + 5 + 2 = 17:37
        session("s-late", 1003, "cat", "user", at(18, 0)), // a late start: 18:00 + 10 + 7 = 18:17
        session("greeter", 120, "lightdm", "greeter", at(7, 0)),
        session("s-root", 0, "root", "user", at(8, 0)),
        session("s-who", 4242, "gone", "user", at(8, 0)), // a user the system does not know
        session("s-yday", 1001, "ann", "user", at(9, 0, 13)),
    };
    struct Case
    {
        const char* what;
        QDateTime now;
        QStringList ended;
    };
    // The clocks sit exactly on the minutes at which graces run out. At 16:11 the students' 16:12
    // is still ahead, and at 16:12 it counts as run out, so a session ends once the clock reaches
    // its moment. The expected lists keep the order of the sessions given.
    const Case cases[] = {
        {"before any grace has run out", at(16, 11), {QStringLiteral("s-yday")}},
        {"the students' grace has run out", at(16, 12), {QStringLiteral("s-ann"), QStringLiteral("s-yday")}},
        {"everyone's too",
         at(17, 37),
         {QStringLiteral("s-ann"), QStringLiteral("s-cat"), QStringLiteral("s-yday")}},
        {"and the late start's",
         at(18, 17),
         {QStringLiteral("s-ann"), QStringLiteral("s-cat"), QStringLiteral("s-late"),
          QStringLiteral("s-yday")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plans from a fresh copy of labPolicy and the same sessions, so no case depends
        // on the one before it.
        const BackstopPlan plan = planBackstop(labPolicy(), sessions, users, c.now);
        EXPECT_EQ(plan.terminate, c.ended);
        EXPECT_EQ(plan.machine, MachineAct::None); // bob's and root's sessions are left
    }
    // At 23:00 every grace has run out, so each session still left has a reason of its own, given
    // as a text in its verdict. Ended sessions carry an empty reason and are not collected.
    const BackstopPlan plan = planBackstop(labPolicy(), sessions, users, at(23, 0));
    QStringList untouched;
    for (const SessionVerdict& v : plan.sessions) {
        if (!v.untouched.isEmpty())
            untouched.append(v.session.id + u':' + v.untouched);
    }
    EXPECT_EQ(untouched,
              (QStringList{QStringLiteral("s-bob:no backstop in the policy"),
                           QStringLiteral("greeter:greeter session"), QStringLiteral("s-root:root's session"),
                           QStringLiteral("s-who:unknown user")}));
    // The verdicts keep the order of the input sessions, so entries 0 to 2 belong to uids 1001,
    // 1002 and 1003. Uid 1003 is in no listed group and falls under the everyone policy.
    EXPECT_EQ(plan.sessions.at(0).policy, u"students");
    EXPECT_EQ(plan.sessions.at(1).policy, u"staff");
    EXPECT_EQ(plan.sessions.at(2).policy, u"everyone");
}

// The machine goes instead of the sessions only when every user session goes and every one's policy
// asks the same of the machine; a greeter is nothing to protect.
TEST(Backstop, TheMachineGoesOnlyWhenNoSessionIsLeftToProtect)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    const TableUsers users;
    const LoginSession cat = session("s-cat", 1003, "cat", "user", at(8, 0));
    const LoginSession ann = session("s-ann", 1001, "ann", "user", at(8, 0));
    const LoginSession bob = session("s-bob", 1002, "bob", "user", at(8, 0));
    const LoginSession greeter = session("greeter", 120, "lightdm", "greeter", at(7, 0));
    struct Case
    {
        const char* what;
        std::vector<LoginSession> sessions;
        MachineAct machine;
    };
    // At 18:00 the 17:37 of uid 1003 has passed in every case. The staff session has no backstop
    // and so remains, and the machine may not go. The students' policy sets its own sttype, so
    // pairing it with the everyone session gives a mixed request, and the students' session alone
    // only logs off.
    const Case cases[] = {
        {"one user session whose policy shuts down, and a greeter", {cat, greeter}, MachineAct::PowerOff},
        {"another user's session is left", {cat, bob}, MachineAct::None},
        {"the policies ask different things", {cat, ann}, MachineAct::None},
        {"the only session's policy logs off", {ann}, MachineAct::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(planBackstop(labPolicy(), c.sessions, users, at(18, 0)).machine, c.machine);
    }
}

// A policy that does not activate at start-up, or sets no backstop minutes, is never enforced.
TEST(Backstop, ActsOnlyWhereThePolicyAsksForIt)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    struct Case
    {
        const char* what;
        const char* removed;
        bool enforced;
    };
    // Each case removes one key from the everyone entry, and removing stbckm, susuact or stthou
    // each turns enforcement off. The groups are not touched.
    const Case cases[] = {{"the whole policy", "", true},
                          {"without stbckm", "stbckm", false},
                          {"without susuact", "susuact", false},
                          {"without the hour", "stthou", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolicyKeys p = labPolicy();
        std::erase_if(p.everyone, [&](const RegValue& v) { return v.name == QLatin1StringView(c.removed); });
        EXPECT_EQ(backstopRule(p, {}, at(12, 0)).enforced, c.enforced);
    }
    // Fewer than one minute is no backstop the schema takes.
    PolicyKeys zero = labPolicy();
    // The value is replaced in place rather than removed, so the key is present with "0", and the
    // rule must still refuse it.
    for (RegValue& v : zero.everyone) {
        if (v.name == u"stbckm")
            v = text("stbckm", "0");
    }
    EXPECT_FALSE(backstopRule(zero, {}, at(12, 0)).enforced);
}

TEST(Backstop, TheTimersMomentsAreThePolicysMomentsAndGrace)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    PolicyKeys p = labPolicy();
    // A weekday whose moment and grace cross midnight: Saturday 23:55 + 5 + 2 is Sunday 00:02.
    p.groups.push_back(
        {QStringLiteral("night"), {text("stdwkd", "7"), text("stthou", "23"), text("sttmin", "55")}});
    p.groups.push_back(
        {QStringLiteral("dated"),
         {text("stdusd", "1"), text("stddyr", "2026"), text("stddmo", "12"), text("stddda", "24")}});
    // The calendars follow policy order, everyone first and then each group with a backstop: 17:30
    // + 5 + 2 gives 17:37, and 16:00 + 10 + 2 gives 16:12. Staff has no backstop and adds no line.
    // The dated group sets only a date, so its line takes everyone's 17:37 on 24 December.
    EXPECT_EQ(backstopCalendars(p, at(12, 0)),
              (QStringList{QStringLiteral("*-*-* 17:37:00"), QStringLiteral("*-*-* 16:12:00"),
                           QStringLiteral("Sun *-*-* 00:02:00"), QStringLiteral("2026-12-24 17:37:00")}));
}

namespace {

// Records each call as a line in `calls` and reports success, so a test can see what the tool
// asked for without ending anything. `list` returns whatever was put in `sessions`.
class FakeSessions final : public LoginSessions
{
public:
    std::optional<std::vector<LoginSession>> list(QString*) override { return sessions; }
    bool terminateSession(const QString& id, QString*) override
    {
        calls.append(QStringLiteral("TerminateSession ") + id);
        return true;
    }
    bool powerOff(QString*) override
    {
        calls.append(QStringLiteral("PowerOff"));
        return true;
    }
    bool reboot(QString*) override
    {
        calls.append(QStringLiteral("Reboot"));
        return true;
    }
    std::vector<LoginSession> sessions;
    QStringList calls;
};

// Returns nullopt for every session, as if no session's program answered.
class NoAnswer final : public SessionStatusAsker
{
public:
    std::optional<QString> ask(const LoginSession&) override { return std::nullopt; }
};

} // namespace

// --install-timer writes the drop-in only when the policy's moments changed, so that a role can tell
// a change; a dry run ends nothing.
TEST(EnforceTool, TheTimerFollowsThePolicyAndADryRunEndsNothing)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    // The drop-in is written under a fresh temporary directory, which is removed with `dir` at the
    // end of the test.
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/systemd-XXXXXX"));
    FakeSessions sessions;
    sessions.sessions = {session("s-ann", 1001, "ann", "user", at(8, 0))};
    const TableUsers users;
    test::FakeClock clock(at(20, 0));
    test::FakeEventLog log;
    NoAnswer asker;
    PolicyKeys policy = labPolicy();
    // The system-file service reads `policy`, which it captures by reference, so the later edit of
    // sttmin reaches the third --install-timer run without building new services.
    EnforceServices services{sessions,
                             users,
                             clock,
                             log,
                             asker,
                             [&] {
                                 SystemFile f;
                                 f.file = QStringLiteral("/etc/xdg/Morvane/HaltBox/policies.reg");
                                 f.values = policy.everyone;
                                 f.groups = policy.groups;
                                 return f;
                             },
                             dir.path()};
    // Each run gets fresh output buffers. The flush is needed before outText is read, because
    // QTextStream buffers what it writes.
    const auto run = [&](const QStringList& args) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int code = runEnforce(args, services, out, err);
        out.flush();
        return std::pair{code, outText};
    };
    const QString dropIn = dir.path() + u'/' + kTimerDropIn;
    // The first run writes the file and a second run with the same policy reports it unchanged.
    // Once sttmin is 45 the moment becomes 17:45 + 5 + 2 = 17:52, so the third run writes again
    // with that OnCalendar line.
    EXPECT_EQ(run({QStringLiteral("--install-timer")}).second, u"written " + dropIn + u'\n');
    EXPECT_EQ(run({QStringLiteral("--install-timer")}).second, u"unchanged " + dropIn + u'\n');
    for (RegValue& v : policy.everyone) {
        if (v.name == u"sttmin")
            v = text("sttmin", "45");
    }
    EXPECT_EQ(run({QStringLiteral("--install-timer")}).second, u"written " + dropIn + u'\n');
    QFile file(dropIn);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("OnCalendar=*-*-* 17:52:00\n"));

    // At 20:00 the students' 16:12 has passed, so the dry run names the session it would end, yet
    // FakeSessions records no call. An unknown option, or --status with --yaml, exits with 2.
    const auto [code, said] = run({QStringLiteral("--dry-run")});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(said.startsWith(u"would end session s-ann of ann (policy students")) << said.toStdString();
    EXPECT_TRUE(sessions.calls.isEmpty());
    EXPECT_EQ(run({QStringLiteral("--bogus")}).first, 2);
    EXPECT_EQ(run({QStringLiteral("--status"), QStringLiteral("--yaml")}).first, 2);
}

// The child that asks a user's HaltBox runs with that user's credentials alone, never root's: here
// the system's "nobody", which cannot take root back. Only root can switch; another user skips.
TEST(UserProcess, TheChildRunsAsTheUserWithTheUsersGroupsOnly)
{
    // The child runs as uid 65534, and its group ids must not include root's 0.
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can run a child as another user";
    const std::optional<UserProcessResult> ids =
        runAsUser(65534, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("id -u; id -G")},
                  QProcessEnvironment(), 10000);
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->exitCode, 0);
    // id prints the uid on one line and the space-separated group ids on the next, hence exactly
    // two lines. The group line is split on spaces so that 0 is matched as a whole id and not as a
    // digit inside another id.
    const QStringList lines = QString::fromUtf8(ids->output).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), u"65534");
    EXPECT_FALSE(lines.at(1).split(u' ').contains(u"0")) << lines.at(1).toStdString();
    // For uid 4000000000 no result is expected.
    EXPECT_FALSE(runAsUser(4000000000u, QStringLiteral("/bin/true"), {}, QProcessEnvironment(), 10000));
}
