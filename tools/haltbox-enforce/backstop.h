#pragma once

#include "platform/login_sessions.h"
#include "platform/user_groups.h"
#include "settings/settings.h"
#include "settings/system_layer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace haltbox {

// The administrator's policy file as the backstop reads it: the values for everyone and the group
// keys, in file order.
struct PolicyKeys
{
    std::vector<RegValue> everyone;
    std::vector<GroupPolicy> groups;
};

// What the policy that applies to one user asks of the backstop.
struct BackstopRule
{
    QString policy;        // "everyone", or the groups whose keys gave a value in force
    bool enforced = false; // the policy activates at start-up, names the moment and sets stbckm
    StartupTerminationSettingsRecord settings;
    std::optional<int> lateStartMinutes;
    int graceMinutes = 0; // the warning's minutes and stbckm
};

// The rule for a user in these groups. The start-up settings are read from the policy alone (the
// user's own store and the machine's defaults are not the administrator's word): the backstop acts
// only where the policy sets susuact to 1, the moment's values and stbckm (1 or more).
BackstopRule backstopRule(const PolicyKeys& policy, const QStringList& userGroups, const QDateTime& now);

// The moment after which the backstop ends a session that began at `started`: the start-up moment
// that the program itself works out for a start at that time (with a policy's late start), plus the
// grace. Nothing when the rule does not act or names no moment for that start.
std::optional<QDateTime> backstopDeadline(const BackstopRule& rule, const QDateTime& started);

// What the backstop makes of one session of the machine.
struct SessionVerdict
{
    LoginSession session;
    QString policy;                  // the policy that applies to its user; empty when none is looked at
    std::optional<QDateTime> ending; // when the backstop ends it
    bool due = false;                // to be ended now
    QString untouched;               // why the backstop never ends it ("greeter session", ...)
};

enum class MachineAct { None, PowerOff, Reboot };

struct BackstopPlan
{
    std::vector<SessionVerdict> sessions;
    QStringList terminate;                 // the sessions to end, by id
    MachineAct machine = MachineAct::None; // instead of ending them one by one
};

// Decides, from the clock and the policy alone, which sessions are past their grace. Only sessions
// of class "user" are looked at, never root's, and never one whose user the system does not know.
// Where every due session's policy asks to shut down (or every one to reboot) and no other user
// session is left on the machine, the machine is shut down (rebooted) instead.
BackstopPlan planBackstop(const PolicyKeys& policy, const std::vector<LoginSession>& sessions,
                          const UserGroups& users, const QDateTime& now);

// The timer's OnCalendar= expressions for the moments that the policy names by the clock: the moment
// plus the grace of the policy for everyone and of each group key, as a member of that group alone
// would have it. Moments after each session's start are caught by the timer's periodic run.
QStringList backstopCalendars(const PolicyKeys& policy, const QDateTime& now);

// The drop-in for haltbox-enforce.timer that carries backstopCalendars().
QString timerDropIn(const QStringList& calendars);

} // namespace haltbox
