#pragma once

#include "platform/command_channel.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <sys/types.h>

#include <chrono>

namespace haltbox {

// The command line's way to the session's running program: the methods Activate, Cancel and Status
// of org.morvane.HaltBox (see DbusSessionInstance). Every call blocks, at most `callTimeout`: this
// is the short-lived process of a command, which has no window.
class DbusCommandClient final : public SessionCommandClient
{
public:
    DbusCommandClient(QDBusConnection sessionBus, uid_t ownUid,
                      std::chrono::milliseconds callTimeout = std::chrono::milliseconds(5000));

    bool busReachable() override;
    bool programRunning() override;
    bool waitForProgram(std::chrono::milliseconds wait) override;
    bool programIsOwnUsers() override;
    CommandReply activate(const QString& type, bool forced, const QString& when) override;
    CommandReply cancel(const QString& password) override;
    CommandReply status(StatusReply* status) override;
    CommandReply snooze(int minutes) override;

private:
    QDBusMessage call(const QString& method, const QVariantList& args);
    static CommandReply replyOf(const QDBusMessage& reply);

    QDBusConnection m_bus;
    uid_t m_ownUid;
    int m_timeoutMs;
};

// The password from the terminal on `fd` (standard input), its echo switched off while it is typed;
// the prompt goes to standard error. Nothing when `fd` is not a terminal.
class TerminalPasswordReader final : public PasswordReader
{
public:
    explicit TerminalPasswordReader(int fd = 0) : m_fd(fd) {}
    std::optional<QString> read(const QString& prompt) override;

private:
    int m_fd;
};

// Starts `program` with "/m /ns" in a process of its own, its standard channels on /dev/null (so
// that a script that reads the command's output does not wait for the program's end). The display
// is this process's own (see displayReach()).
class DetachedProgramStarter final : public ProgramStarter
{
public:
    explicit DetachedProgramStarter(QString program) : m_program(std::move(program)) {}
    DisplayReach displayReach() override;
    bool start() override;

private:
    QString m_program;
};

} // namespace haltbox
