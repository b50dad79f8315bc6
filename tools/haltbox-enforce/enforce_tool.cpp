/*
 * Command line of haltbox-enforce: runEnforce matches the argument list exactly and sends it to
 * runBackstop, runStatus or installTimer. Each of these reaches the policy file, login sessions,
 * clock, user groups, log and systemd folder through EnforceServices. runBackstop plans with
 * planBackstop and then either powers off or reboots the machine once or ends each due session,
 * logging what happened; a dry run only prints. runStatus goes on without a usable policy and asks
 * each user session's HaltBox for its status. installTimer rewrites the timer drop-in only when
 * its text changes.
 */
#include "haltbox-enforce/enforce_tool.h"

#include "engine/session_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

namespace haltbox {

namespace {

const QString kUsage = QStringLiteral("usage: haltbox-enforce [--dry-run]\n"
                                      "       haltbox-enforce --status [--json]\n"
                                      "       haltbox-enforce --install-timer [--systemd-dir DIR]\n");

// The moment is shown in local time; no moment prints "none".
QString momentText(const std::optional<QDateTime>& moment)
{
    return moment ? isoMomentText(moment->toLocalTime()) : QStringLiteral("none");
}

// The policy file as the backstop needs it, or nothing (with a line on err and in the log).
std::optional<PolicyKeys> readPolicy(EnforceServices& services, QTextStream& err)
{
    // Any error text makes the whole file unused. The reason goes both to the log and to err.
    SystemFile file = services.readPolicy();
    if (!file.error.isEmpty()) {
        const QString line = QStringLiteral("the policy file %1 is not used: %2").arg(file.file, file.error);
        services.log.record(EventSeverity::Warning, QStringLiteral("backstop: ") + line);
        err << "haltbox-enforce: " << line << '\n';
        return std::nullopt;
    }
    return PolicyKeys{std::move(file.values), std::move(file.groups)};
}

// Reports the failure, then hands back the empty optional as it came.
std::optional<std::vector<LoginSession>> listSessions(EnforceServices& services, QTextStream& err)
{
    QString error;
    std::optional<std::vector<LoginSession>> sessions = services.sessions.list(&error);
    if (!sessions) {
        const QString line =
            QStringLiteral("the login manager cannot be asked for the sessions: %1").arg(error);
        services.log.record(EventSeverity::Warning, QStringLiteral("backstop: ") + line);
        err << "haltbox-enforce: " << line << '\n';
    }
    return sessions;
}

// Exit 1 when the policy or the sessions cannot be read, or when any act fails. Exit 0 otherwise,
// even when nothing is due.
int runBackstop(EnforceServices& services, bool dryRun, QTextStream& out, QTextStream& err)
{
    const std::optional<PolicyKeys> policy = readPolicy(services, err);
    if (!policy)
        return 1;
    const std::optional<std::vector<LoginSession>> sessions = listSessions(services, err);
    if (!sessions)
        return 1;
    const QDateTime now = services.clock.now();
    const BackstopPlan plan = planBackstop(*policy, *sessions, services.users, now);
    int failed = 0;
    // A dry run prints "would …" and never calls. A failure is counted but does not stop the loop,
    // so the remaining sessions are still tried.
    const auto act = [&](const QString& what, const std::function<bool(QString*)>& call) {
        if (dryRun) {
            out << "would " << what << '\n';
            return;
        }
        QString error;
        if (call(&error)) {
            services.log.record(EventSeverity::Notice, QStringLiteral("backstop: ") + what);
            out << what << '\n';
        } else {
            ++failed;
            const QString line = QStringLiteral("backstop: could not %1: %2").arg(what, error);
            services.log.record(EventSeverity::Warning, line);
            err << "haltbox-enforce: " << line << '\n';
        }
    };
    const auto describe = [&](const SessionVerdict& v) {
        return QStringLiteral("session %1 of %2 (policy %3, past its grace since %4)")
            .arg(v.session.id, v.session.user, v.policy, momentText(v.ending));
    };
    // One power-off or reboot replaces every per-session termination. Its text names each due
    // session so the log shows why.
    if (plan.machine != MachineAct::None) {
        QStringList ended;
        for (const SessionVerdict& v : plan.sessions) {
            if (v.due)
                ended.append(describe(v));
        }
        const bool off = plan.machine == MachineAct::PowerOff;
        act(QStringLiteral("%1 the machine, no other session being left: %2")
                .arg(off ? QStringLiteral("shut down") : QStringLiteral("reboot"),
                     ended.join(QStringLiteral("; "))),
            [&](QString* error) {
                return off ? services.sessions.powerOff(error) : services.sessions.reboot(error);
            });
    } else {
        for (const SessionVerdict& v : plan.sessions) {
            if (v.due)
                act(QStringLiteral("end ") + describe(v),
                    [&](QString* error) { return services.sessions.terminateSession(v.session.id, error); });
        }
    }
    return failed == 0 ? 0 : 1;
}

// Only sessions of class "user" are asked. The others keep asked false and report "not asked".
struct SessionStatus
{
    SessionVerdict verdict;
    bool asked = false;
    std::optional<QString> status; // the HaltBox's lines; nothing: no answer
};

// Splits at the first '=': "a=b=c" gives key "a" and value "b=c". Lines without '=' or starting
// with it are dropped.
QList<QPair<QString, QString>> statusPairs(const QString& lines)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString& line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            pairs.append({line.left(eq), line.mid(eq + 1)});
    }
    return pairs;
}

// A missing policy still gives a report, planned against an empty PolicyKeys, and policy_file_used
// shows it. Only a failed session list gives exit 1.
int runStatus(EnforceServices& services, bool json, QTextStream& out, QTextStream& err)
{
    const std::optional<PolicyKeys> policy = readPolicy(services, err);
    const std::optional<std::vector<LoginSession>> sessions = listSessions(services, err);
    if (!sessions)
        return 1;
    const BackstopPlan plan =
        planBackstop(policy.value_or(PolicyKeys{}), *sessions, services.users, services.clock.now());
    std::vector<SessionStatus> rows;
    for (const SessionVerdict& v : plan.sessions) {
        SessionStatus row{v, false, std::nullopt};
        if (v.session.sessionClass == u"user") {
            row.asked = true;
            row.status = services.asker.ask(v.session);
        }
        rows.push_back(row);
    }
    // Three states: a session not asked, a HaltBox that answered, and one that gave nothing back.
    const auto haltboxText = [](const SessionStatus& row) {
        return !row.asked ? QStringLiteral("not asked")
                          : (row.status ? QStringLiteral("answers") : QStringLiteral("no answer"));
    };
    if (json) {
        QJsonArray array;
        for (const SessionStatus& row : rows) {
            QJsonObject o;
            o[QStringLiteral("session")] = row.verdict.session.id;
            o[QStringLiteral("user")] = row.verdict.session.user;
            o[QStringLiteral("uid")] = static_cast<qint64>(row.verdict.session.uid);
            o[QStringLiteral("class")] = row.verdict.session.sessionClass;
            o[QStringLiteral("policy")] = row.verdict.policy;
            o[QStringLiteral("haltbox")] = haltboxText(row);
            QJsonObject status;
            if (row.status) {
                // A key that repeats keeps its last value in JSON, while the text form prints
                // every line.
                for (const auto& [key, value] : statusPairs(*row.status))
                    status[key] = value;
            }
            o[QStringLiteral("status")] = status;
            o[QStringLiteral("backstop")] = momentText(row.verdict.ending);
            o[QStringLiteral("backstop_due")] = row.verdict.due;
            if (!row.verdict.untouched.isEmpty())
                o[QStringLiteral("untouched")] = row.verdict.untouched;
            array.append(o);
        }
        QJsonObject root;
        root[QStringLiteral("sessions")] = array;
        root[QStringLiteral("policy_file_used")] = policy.has_value();
        out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        out << "policy_file_used=" << (policy ? "yes" : "no") << '\n';
        for (const SessionStatus& row : rows) {
            out << '\n';
            out << "session=" << row.verdict.session.id << '\n';
            out << "user=" << row.verdict.session.user << '\n';
            out << "uid=" << row.verdict.session.uid << '\n';
            out << "class=" << row.verdict.session.sessionClass << '\n';
            out << "policy=" << row.verdict.policy << '\n';
            out << "haltbox=" << haltboxText(row) << '\n';
            if (row.status) {
                for (const auto& [key, value] : statusPairs(*row.status))
                    out << "status." << key << '=' << value << '\n';
            }
            out << "backstop=" << momentText(row.verdict.ending) << '\n';
            out << "backstop_due=" << (row.verdict.due ? "yes" : "no") << '\n';
            if (!row.verdict.untouched.isEmpty())
                out << "untouched=" << row.verdict.untouched << '\n';
        }
    }
    return 0;
}

// Exit 0 with "unchanged" when the file already holds these exact bytes; nothing is logged then.
int installTimer(EnforceServices& services, const QString& dir, QTextStream& out, QTextStream& err)
{
    const std::optional<PolicyKeys> policy = readPolicy(services, err);
    if (!policy)
        return 1;
    const QString text = timerDropIn(backstopCalendars(*policy, services.clock.now()));
    const QString path = dir + u'/' + kTimerDropIn;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text.toUtf8()) {
        out << "unchanged " << path << '\n';
        return 0;
    }
    // Creates the folder first, since the drop-in folder may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        err << "haltbox-enforce: cannot create the folder of " << path << '\n';
        return 1;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the old drop-in as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        err << "haltbox-enforce: cannot write " << path << ": " << file.errorString() << '\n';
        return 1;
    }
    services.log.record(EventSeverity::Info,
                        QStringLiteral("backstop: the timer's moments written to ") + path);
    out << "written " << path << '\n';
    return 0;
}

} // namespace

// Forms accepted: no arguments (a real run), --help, --dry-run alone, --status [--json] and
// --install-timer [--systemd-dir DIR] with a non-empty DIR. Anything else prints the usage to err
// with exit 2.
int runEnforce(const QStringList& args, EnforceServices& services, QTextStream& out, QTextStream& err)
{
    const auto usage = [&]() {
        err << kUsage;
        return 2;
    };
    if (args.isEmpty())
        return runBackstop(services, false, out, err);
    if (args == QStringList{QStringLiteral("--help")}) {
        out << kUsage;
        return 0;
    }
    if (args == QStringList{QStringLiteral("--dry-run")})
        return runBackstop(services, true, out, err);
    if (args.first() == u"--status") {
        if (args.size() == 1)
            return runStatus(services, false, out, err);
        if (args.size() == 2 && args.at(1) == u"--json")
            return runStatus(services, true, out, err);
        return usage();
    }
    if (args.first() == u"--install-timer") {
        if (args.size() == 1)
            return installTimer(services, services.systemdDir, out, err);
        if (args.size() == 3 && args.at(1) == u"--systemd-dir" && !args.at(2).isEmpty())
            return installTimer(services, args.at(2), out, err);
        return usage();
    }
    return usage();
}

} // namespace haltbox
