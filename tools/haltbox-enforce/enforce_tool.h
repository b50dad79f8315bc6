#pragma once

#include "haltbox-enforce/backstop.h"
#include "platform/clock.h"
#include "platform/event_log.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

namespace haltbox {

// Asks the HaltBox of one session for its --status lines over that user's session bus, as that user.
class SessionStatusAsker
{
public:
    virtual ~SessionStatusAsker() = default;
    // The status lines ("activated=yes\n..."), or nothing when no HaltBox answers.
    virtual std::optional<QString> ask(const LoginSession& session) = 0;
};

// What haltbox-enforce works with, each handed in so that tests give their own.
struct EnforceServices
{
    LoginSessions& sessions;
    const UserGroups& users;
    const Clock& clock;
    EventLog& log;
    SessionStatusAsker& asker;
    std::function<SystemFile()> readPolicy; // the administrator's policies.reg
    QString systemdDir;                     // where --install-timer writes, unless --systemd-dir says
};

// The haltbox-enforce command line (args without the program name):
//   (nothing)        end every session past its grace, as the policy says, and log each act
//   --dry-run        say what would be done, and do nothing
//   --status [--json]  every session of the machine: user, policy, its HaltBox, the backstop's moment
//   --install-timer [--systemd-dir DIR]  write the timer's moments from the policy
// Returns 0 done, 1 failed (the policy file or the login manager could not be used, or an act was
// refused), 2 wrong usage.
int runEnforce(const QStringList& args, EnforceServices& services, QTextStream& out, QTextStream& err);

// The drop-in file that --install-timer writes below DIR.
inline const QString kTimerDropIn = QStringLiteral("haltbox-enforce.timer.d/50-policy.conf");

} // namespace haltbox
