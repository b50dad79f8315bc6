// haltbox-enforce: the system's backstop for the administrator's policy. Run as root by
// haltbox-enforce.timer; ends, through systemd-logind, every user session still running past the
// grace that the policy gives it.
#include "engine/session_commands.h"
#include "haltbox-enforce/enforce_tool.h"
#include "platform/system_services.h"
#include "platform/user_process.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

#include <memory>

namespace {

using namespace haltbox;

// The time the asker waits for a session's HaltBox, in all.
constexpr int kAskTimeoutMs = 8000;

// Run as the session's user, on that user's session bus: the status of its HaltBox. Exit code 0 and
// the status lines when it answers, 1 when none does.
int askOwnSession()
{
    const std::unique_ptr<SessionCommandClient> ownProgram = openCommandClient();
    SessionCommandClient& client = *ownProgram;
    StatusReply status;
    if (!client.busReachable() || !client.programRunning() ||
        client.status(&status).answer != CommandAnswer::Done)
        return 1;
    // Whether a plain request lets programs save depends on the desktop of the session, which this
    // process does not see: that line is left out rather than guessed.
    QStringList lines = statusLines(status, std::nullopt).split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith(u"saves_work="); });
    QTextStream(stdout) << lines.join(u'\n');
    return 0;
}

class UserBusAsker final : public SessionStatusAsker
{
public:
    std::optional<QString> ask(const LoginSession& session) override
    {
        QString address = QStringLiteral("unix:path=/run/user/%1/bus").arg(session.uid);
        bool asIs = false;
#ifdef HALTBOX_TEST_HOOKS
        // A test's own buses, reached as the test's own user.
        const QString testBus = qEnvironmentVariable("HALTBOX_TEST_USER_BUS");
        if (!testBus.isEmpty()) {
            address = testBus.contains(QStringLiteral("%1")) ? testBus.arg(session.uid) : testBus;
            asIs = true;
        }
#endif
        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        const std::optional<UserProcessResult> result =
            runAsUser(session.uid, QCoreApplication::applicationFilePath(), {QStringLiteral("--ask-session")},
                      env, kAskTimeoutMs, asIs);
        if (!result || result->exitCode != 0)
            return std::nullopt;
        return QString::fromUtf8(result->output);
    }
};

#ifdef HALTBOX_TEST_HOOKS
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Users and groups from a test's file: "uid name group group ..." per line.
class FileUserGroups final : public UserGroups
{
public:
    explicit FileUserGroups(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
            if (words.size() >= 2)
                m_users.append({words.at(0).toUInt(), {words.at(1), words.mid(2)}});
        }
    }
    std::optional<UserGroupsEntry> user(unsigned uid) const override
    {
        for (const auto& [id, entry] : m_users) {
            if (id == uid)
                return entry;
        }
        return std::nullopt;
    }

private:
    QList<QPair<unsigned, UserGroupsEntry>> m_users;
};

// The history in a test's file, one line per event.
class FileEventLog final : public EventLog
{
public:
    explicit FileEventLog(const QString& path) : m_file(path) { m_file.open(QIODevice::Append); }
    void record(EventSeverity, const QString& line) override
    {
        m_file.write(line.toUtf8() + '\n');
        m_file.flush();
    }

private:
    QFile m_file;
};
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--ask-session")})
        return askOwnSession();

    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    const UserGroups* users = &systemUserGroups();
    std::unique_ptr<EventLog> log;
#ifdef HALTBOX_TEST_HOOKS
    const QString now = qEnvironmentVariable("HALTBOX_TEST_NOW");
    if (!now.isEmpty())
        clock = std::make_unique<FixedClock>(QDateTime::fromString(now, Qt::ISODate));
    std::unique_ptr<FileUserGroups> testUsers;
    if (qEnvironmentVariableIsSet("HALTBOX_TEST_USERS")) {
        testUsers = std::make_unique<FileUserGroups>(qEnvironmentVariable("HALTBOX_TEST_USERS"));
        users = testUsers.get();
    }
    if (qEnvironmentVariableIsSet("HALTBOX_TEST_EVENT_LOG"))
        log = std::make_unique<FileEventLog>(qEnvironmentVariable("HALTBOX_TEST_EVENT_LOG"));
#endif
    BackstopServices system = makeBackstopServices();
    if (!log)
        log = std::move(system.log);
    LoginSessions& sessions = *system.sessions;
    UserBusAsker asker;
    QString systemdDir = qEnvironmentVariable("HALTBOX_SYSTEMD_DIR");
    if (systemdDir.isEmpty())
        systemdDir = QStringLiteral("/etc/systemd/system");
    EnforceServices services{
        sessions,  *users, *clock,
        *log,      asker,  [] { return readSystemFile(kPolicySettingsFile, kPolicySettingsPath); },
        systemdDir};
    const int code = runEnforce(args, services, out, err);
    out.flush();
    err.flush();
    return code;
}
