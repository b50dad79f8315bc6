/*
 * Decides, from the administrator's policy alone, when the backstop ends login sessions and how.
 * backstopRule merges the values for everyone with the group keys that match a user's groups and
 * checks them. It then loads them through the program's settings loader over an empty user store
 * and a fixed clock, so only policy values can count. backstopDeadline turns a session's start
 * into the start-up moment plus the grace. planBackstop applies this to every session and picks a
 * machine-wide power-off or reboot when each user session is due. backstopCalendars and
 * timerDropIn turn moments named by the clock into systemd timer lines.
 */
#include "haltbox-enforce/backstop.h"

#include "platform/clock.h"
#include "settings/dates.h"
#include "settings/registry.h"
#include "settings/settings_schema.h"
#include "settings/startup_activation.h"

#include <algorithm>

namespace haltbox {

namespace {

// No user store: the backstop reads the administrator's policy alone.
class NoStore final : public RegistryBackend
{
public:
    // Every read reports FileNotFound and every write AccessDenied, so loadSettings sees a user
    // store without keys and can never write one.
    RegResult openKey(const QString&) override { return regerr::FileNotFound; }
    RegResult createKey(const QString&) override { return regerr::AccessDenied; }
    RegResult deleteKey(const QString&) override { return regerr::AccessDenied; }
    RegResult deleteTree(const QString&) override { return regerr::AccessDenied; }
    std::optional<RegValue> queryValue(const QString&, const QString&, RegResult* error) override
    {
        if (error != nullptr)
            *error = regerr::FileNotFound;
        return std::nullopt;
    }
    RegResult setValue(const QString&, const RegValue&) override { return regerr::AccessDenied; }
    RegResult deleteValue(const QString&, const QString&) override { return regerr::AccessDenied; }
    RegResult listValues(const QString&, std::vector<RegValue>&) override { return regerr::FileNotFound; }
    RegResult listSubkeys(const QString&, QStringList&) override { return regerr::FileNotFound; }
    RegSnapshot readSnapshot(const QString&, RegDeadline) override
    {
        RegSnapshot none;
        none.result = regerr::FileNotFound;
        return none;
    }
    RegResult readTree(const QString&, std::vector<RegKeyValues>&) override { return regerr::FileNotFound; }
    RegResult applyBatch(const std::vector<RegChange>&) override { return regerr::AccessDenied; }
};

// Pins the loader's idea of now to the caller's moment, so one planBackstop run judges every user
// against the same `now`.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// The moment an activation names, on the time line.
QDateTime activationMoment(const ActiveTerminationRecord& A)
{
    // An explicit Moment wins. Otherwise the date and time fields are put together as a local-time
    // QDateTime.
    if (A.Moment)
        return *A.Moment;
    return QDateTime(QDate(A.Year, A.Month, A.Day), QTime(A.Hour, A.Minute, A.Second));
}

} // namespace

// Each call builds a fresh store, layer and clock, so rules for different users share no state.
BackstopRule backstopRule(const PolicyKeys& policy, const QStringList& userGroups, const QDateTime& now)
{
    AppliedPolicy applied = applyGroupPolicies(policy.everyone, policy.groups, userGroups);
    BackstopRule rule;
    rule.policy = appliedPolicyName(applied.groups);
    // Values that the program would not take are not taken here either.
    checkSystemValues(applied.values, SystemFileKind::Policies);
    NoStore store;
    SettingsStore reg(store);
    SystemLayer layer;
    layer.policies = std::move(applied.values);
    reg.setSystemLayer(std::move(layer));
    const FixedClock clock(now);
    SettingsLoadReport load;
    const StoredSettings stored = loadSettings(reg, clock, &load);
    rule.settings = stored.StartupTerminationSettings;
    rule.lateStartMinutes = lateStartMinutes(load, rule.settings);
    const int backstop = rule.settings.BackstopMinutes;
    // A negative warning counts as 0. A 5-minute warning with stbckm 10 gives a grace of 15; a
    // warning of -3 with stbckm 10 gives 10.
    const int warning = std::max<int>(0, rule.settings.WarningMessage.Minutes);
    rule.graceMinutes = warning + backstop;
    // All five conditions must hold. A policy that only lets the defaults through, or sets stbckm
    // to 0, leaves the rule unenforced.
    rule.enforced = load.isFixed(u"susuact") && stored.StartupOptions.ActivateAtStartup &&
                    load.isFixed(u"stbckm") && backstop >= 1 && startupRecordStored(load, rule.settings);
    return rule;
}

// The start is turned to local time before startupActivation sees it. The minutes are widened to
// qint64 before being made seconds. An activation at 22:00 with a grace of 15 gives 22:15.
std::optional<QDateTime> backstopDeadline(const BackstopRule& rule, const QDateTime& started)
{
    if (!rule.enforced || !started.isValid())
        return std::nullopt;
    const std::optional<ActiveTerminationRecord> active =
        startupActivation(rule.settings, started.toLocalTime(), rule.lateStartMinutes);
    if (!active)
        return std::nullopt;
    return activationMoment(*active).addSecs(static_cast<qint64>(rule.graceMinutes) * 60);
}

BackstopPlan planBackstop(const PolicyKeys& policy, const std::vector<LoginSession>& sessions,
                          const UserGroups& users, const QDateTime& now)
{
    BackstopPlan plan;
    int userSessions = 0;
    std::vector<std::int32_t> types;
    for (const LoginSession& session : sessions) {
        SessionVerdict verdict;
        verdict.session = session;
        if (session.sessionClass != u"user") {
            verdict.untouched = session.sessionClass + QStringLiteral(" session");
            plan.sessions.push_back(verdict);
            continue;
        }
        if (session.state == u"closing") {
            // Already being ended (by the user's HaltBox, say): nothing to do, and nothing to protect.
            verdict.untouched = QStringLiteral("closing");
            plan.sessions.push_back(verdict);
            continue;
        }
        // Counts every live user session, root's and unknown users' too, so any of them left on
        // the machine blocks the machine-wide act.
        ++userSessions;
        if (session.uid == 0) {
            verdict.untouched = QStringLiteral("root's session");
            plan.sessions.push_back(verdict);
            continue;
        }
        const std::optional<UserGroupsEntry> user = users.user(session.uid);
        if (!user) {
            verdict.untouched = QStringLiteral("unknown user");
            plan.sessions.push_back(verdict);
            continue;
        }
        const BackstopRule rule = backstopRule(policy, user->groups, now);
        verdict.policy = rule.policy;
        if (!rule.enforced)
            verdict.untouched = QStringLiteral("no backstop in the policy");
        else if (!session.started.isValid())
            verdict.untouched = QStringLiteral("start unknown");
        // With an unenforced rule or an invalid start this is empty, so such a session is never
        // due, whatever the untouched text says.
        verdict.ending = backstopDeadline(rule, session.started);
        verdict.due = verdict.ending && now >= *verdict.ending;
        if (verdict.due) {
            plan.terminate.append(session.id);
            types.push_back(rule.settings.TerminationType.Type);
        }
        plan.sessions.push_back(verdict);
    }
    // The machine itself, when every user session goes and every one asks the same.
    const bool allGo = !plan.terminate.isEmpty() && plan.terminate.size() == userSessions;
    // all_of on an empty vector is true, but allGo makes sure types is not empty before front() is
    // read.
    const bool same =
        std::all_of(types.begin(), types.end(), [&](std::int32_t t) { return t == types.front(); });
    if (allGo && same) {
        // Any other termination type leaves machine at None.
        if (types.front() == kTypeShutdown)
            plan.machine = MachineAct::PowerOff;
        else if (types.front() == kTypeReboot)
            plan.machine = MachineAct::Reboot;
    }
    return plan;
}

namespace {

// systemd's names of the weekdays, Sunday first, as weekdayNumber() counts them (1 Sunday).
const char* const kCalendarWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Only exact-time rules get a calendar. 23:50:00 plus a grace of 20 is 87000 seconds: days 1,
// clock 00:10:00. A Monday rule (weekday 2) gives index (2-1+1)%7 = 2, so "Tue *-*-* 00:10:00". A
// same-day rule repeats daily, so the day carry is dropped. A bad weekday or an invalid date gives
// an empty string, and no calendar.
QString calendarOf(const BackstopRule& rule)
{
    const StartupTerminationSettingsRecord& S = rule.settings;
    if (!rule.enforced || !S.ExactTime)
        return {};
    const int total = S.Hour * 3600 + S.Minute * 60 + S.Second + rule.graceMinutes * 60;
    const int days = total / 86400;
    const QTime time = QTime(0, 0).addSecs(total % 86400);
    const QString clock = time.toString(QStringLiteral("HH:mm:ss"));
    if (S.UseDate) {
        const QDate date = dateSerial(S.Year, S.Month, S.Day);
        if (!date.isValid())
            return {};
        return date.addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + clock;
    }
    if (S.Weekday == kWeekdaySameDay)
        return QStringLiteral("*-*-* ") + clock;
    if (S.Weekday < 1 || S.Weekday > 7)
        return {};
    const int weekday = (S.Weekday - 1 + days) % 7;
    return QString::fromLatin1(kCalendarWeekdays[weekday]) + QStringLiteral(" *-*-* ") + clock;
}

} // namespace

// The empty group list stands for the policy for everyone. Each group key is then taken alone, as
// a member of only that group would have it. Duplicates are dropped and the first order is kept.
QStringList backstopCalendars(const PolicyKeys& policy, const QDateTime& now)
{
    QStringList calendars;
    const auto add = [&](const QStringList& groups) {
        const QString calendar = calendarOf(backstopRule(policy, groups, now));
        if (!calendar.isEmpty() && !calendars.contains(calendar))
            calendars.append(calendar);
    };
    add({});
    for (const GroupPolicy& group : policy.groups)
        add({group.group});
    return calendars;
}

// The empty OnCalendar= line clears the calendars the unit already had. With no calendars, the
// drop-in leaves the timer with none.
QString timerDropIn(const QStringList& calendars)
{
    QString text =
        QStringLiteral("# Written by haltbox-enforce --install-timer from the administrator's policy.\n"
                       "[Timer]\n"
                       "OnCalendar=\n");
    for (const QString& calendar : calendars)
        text += QStringLiteral("OnCalendar=") + calendar + u'\n';
    return text;
}

} // namespace haltbox
