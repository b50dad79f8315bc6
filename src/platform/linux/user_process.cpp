/*
 * Runs a program to its end, optionally as another user. credentialsOf finds that user's primary
 * and supplementary groups, and the child switches to them between fork and exec. The result holds
 * standard output, plus the exit code when the exit is normal.
 */
#include "platform/user_process.h"

#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace haltbox {

namespace {

struct Credentials
{
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

std::optional<Credentials> credentialsOf(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    int rc = 0;
    // Starting at 16 KiB, the buffer doubles on each ERANGE but stops growing at 1 MiB; an ERANGE
    // there falls through to the nullopt below.
    while ((rc = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || found == nullptr)
        return std::nullopt;
    Credentials c;
    c.uid = uid;
    c.gid = found->pw_gid;
    int count = 32;
    c.groups.resize(static_cast<std::size_t>(count));
    while (::getgrouplist(found->pw_name, found->pw_gid, c.groups.data(), &count) < 0) {
        if (count <= static_cast<int>(c.groups.size()))
            count = static_cast<int>(c.groups.size()) * 2;
        c.groups.resize(static_cast<std::size_t>(count));
    }
    c.groups.resize(static_cast<std::size_t>(count));
    return c;
}

} // namespace

std::optional<UserProcessResult> runAsUser(unsigned uid, const QString& program, const QStringList& args,
                                           const QProcessEnvironment& environment, int timeoutMs, bool asIs)
{
    std::optional<Credentials> credentials;
    // asIs keeps the caller's own credentials and skips the lookup.
    if (!asIs) {
        credentials = credentialsOf(static_cast<uid_t>(uid));
        if (!credentials)
            return std::nullopt;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (credentials) {
        // In the child, between fork and exec: only calls that are safe there, and the groups first,
        // while the child may still change them. A child that cannot become the user ends at once.
        const Credentials c = *credentials;
        process.setChildProcessModifier([c]() {
            // For a user other than root, the final setuid(0) must fail; if it succeeds, root was
            // not given up for good and the child exits with 126.
            if (::setgroups(c.groups.size(), c.groups.data()) != 0 || ::setgid(c.gid) != 0 ||
                ::setuid(c.uid) != 0 || (c.uid != 0 && ::setuid(0) == 0))
                ::_exit(126);
        });
    }
    UserProcessResult result;
    process.start();
    // A start that is not seen within timeoutMs returns the result as constructed, with no output.
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!process.waitForFinished(timeoutMs)) {
        // A run longer than the timeout is killed and given one second to be reaped, and the
        // result stays as constructed.
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.output = process.readAllStandardOutput();
    // A crash or kill leaves exitCode as constructed, so it is never read as a code the program
    // returned.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

} // namespace haltbox
