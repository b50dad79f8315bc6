/*
 * Carries the command-line commands (activate, cancel, snooze and status) between a terminal
 * process and the program running in the session. On the terminal side, runSessionCommand checks
 * that the session bus is reachable and asks the program through SessionCommandClient. For an
 * activation with no program running, it first checks policy, the moment and the display, then
 * starts one. It prints each result on `out` and each refusal on `errors`, and turns each
 * CommandAnswer into a cmdexit code. On the program side, SessionCommands parses the received
 * texts, builds an ActiveTerminationRecord with commandActivation and hands it to
 * AutomaticTermination. It maps that object's results to a CommandAnswer and a message. Moments
 * travel between the two sides as isoMomentText strings.
 */
#include "engine/session_commands.h"

#include "engine/automatic_termination.h"
#include "engine/countdown.h"
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "platform/clock.h"
#include "platform/process_watch.h"
#include "settings/dates.h"
#include "settings/registry.h"
#include "settings/system_layer.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace haltbox {

namespace {

// What a command-line activation chooses: the moment and the type.
constexpr SettingsGroup kMomentAndType[] = {SettingsGroup::Date, SettingsGroup::Time,
                                            SettingsGroup::TerminationType, SettingsGroup::Trigger};

// How long a command waits for the program it started to take the session.
constexpr std::chrono::milliseconds kStartWait{15000};

// Converts to the local 8-bit encoding and flushes at once, so each line appears immediately even
// when the stream is buffered into a pipe or a file.
void printLine(std::FILE* to, const QString& line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), to);
    std::fflush(to);
}

// simplified() folds newlines and runs of spaces into single spaces, so a refusal stays one line
// behind the "haltbox: " prefix that scripts can look for.
void refuse(std::FILE* errors, const QString& line)
{
    printLine(errors, QStringLiteral("haltbox: ") + line.simplified());
}

QString notRunningText()
{
    return QCoreApplication::translate(
        "haltbox::SessionCommands",
        "HaltBox is not running in this session; Automatic Termination is not activated.");
}

// What a command says when the program did not answer: the program's own reason, or that it did not
// answer in time (a call that it takes up later is not carried out).
QString noAnswerText(const QString& reason)
{
    // An empty reason stands for a timeout; any non-empty reason from the program is passed
    // through unchanged.
    return reason.isEmpty() ? QCoreApplication::translate("haltbox::SessionCommands",
                                                          "HaltBox did not answer in time; nothing was done.")
                            : reason;
}

// A process without the session bus (one of cron, or of root) cannot ask any program of the session:
// that is no answer, never "not activated".
QString noBusText()
{
    return QCoreApplication::translate(
        "haltbox::SessionCommands",
        "The session bus cannot be reached, so no HaltBox of this session can be asked; nothing was done.");
}

// Why no program is started where it would find no display.
QString noDisplayText(const DisplayReach& display)
{
    // An empty unreachable list means no display variable was set at all. Otherwise the names that
    // failed to open are listed, joined by ", ".
    if (display.unreachable.isEmpty())
        return QCoreApplication::translate("haltbox::SessionCommands",
                                           "HaltBox cannot be started here: no display is named (neither "
                                           "DISPLAY nor WAYLAND_DISPLAY is set); nothing was done.");
    return QCoreApplication::translate(
               "haltbox::SessionCommands",
               "HaltBox cannot be started here: the display cannot be opened (%1); nothing was done.")
        .arg(display.unreachable.join(QStringLiteral(", ")));
}

QString notActivatedText()
{
    return QCoreApplication::translate("haltbox::SessionCommands", "Automatic Termination is not activated.");
}

} // namespace

// Maps each answer to its exit code. InvalidRequest and PasswordRequired have no code of their own
// and share kNoAnswer.
int commandExitCode(CommandAnswer answer)
{
    switch (answer) {
    case CommandAnswer::Done:
        return cmdexit::kOk;
    case CommandAnswer::NoAnswer:
    case CommandAnswer::InvalidRequest:
    case CommandAnswer::PasswordRequired:
        return cmdexit::kNoAnswer;
    case CommandAnswer::NotActivated:
        return cmdexit::kNotActivated;
    case CommandAnswer::AlreadyActivated:
        return cmdexit::kAlreadyActivated;
    case CommandAnswer::MomentPassed:
        return cmdexit::kMomentPassed;
    case CommandAnswer::DeactivationForbidden:
        return cmdexit::kDeactivationForbidden;
    case CommandAnswer::WrongPassword:
        return cmdexit::kWrongPassword;
    case CommandAnswer::FixedByPolicy:
        return cmdexit::kFixedByPolicy;
    case CommandAnswer::SnoozeRefused:
        return cmdexit::kSnoozeRefused;
    case CommandAnswer::NotAvailable:
        return cmdexit::kNotAvailable;
    case CommandAnswer::TriggerRefused:
        return cmdexit::kTriggerRefused;
    }
    // Reached only for a value that none of the cases names; it is treated as no answer.
    return cmdexit::kNoAnswer;
}

ActiveTerminationRecord commandActivation(const TerminationSettingsRecord& settings, std::int32_t type,
                                          bool forced, const WhenSpec& when, const QDateTime& nowWithMs,
                                          std::int32_t action)
{
    // Drops the milliseconds, so the moment fields and any +MINUTES moment are whole seconds.
    const QDateTime now = wholeSeconds(nowWithMs);
    ActiveTerminationRecord a = activeTerminationFrom(settings);
    a.TerminationType.Type = type;
    a.TerminationType.Force = forced;
    // The session-keeping action is kept only when the type is kTypeSessionKeeping; every other
    // type carries 0.
    a.TerminationType.Action = type == kTypeSessionKeeping ? action : 0;
    // With Moment empty, the date and time fields below define the moment. Only the +MINUTES form
    // sets an exact Moment.
    a.Moment.reset();
    // The command names one moment: the settings' repetition is not taken over.
    a.RepeatDays = 0;
    // The date defaults to today with the given time of day. A DateTime form replaces the date; a
    // MinutesFromNow form replaces both.
    QDate date = now.date();
    QTime time = when.time;
    if (when.form == WhenSpec::Form::DateTime)
        date = when.date;
    if (when.form == WhenSpec::Form::MinutesFromNow) {
        // "+0" names the moment that is passing: refused as a passed moment (the menu's HaltBox Now
        // acts at once), never taken as a termination with no time left for its warning.
        const QDateTime moment = when.minutes == 0 ? now.addSecs(-1) : now.addSecs(when.minutes * 60);
        // For example, with now at 12:00:30 and +10, Moment is 12:10:30 and the fields below
        // receive the same date and time. With +0, Moment is 12:00:29, one second before now.
        a.Moment = moment;
        date = moment.date();
        time = moment.time();
    }
    // Each field is narrowed to int16, which holds every day, month, year, hour, minute and second
    // value.
    a.Day = static_cast<std::int16_t>(date.day());
    a.Month = static_cast<std::int16_t>(date.month());
    a.Year = static_cast<std::int16_t>(date.year());
    a.Hour = static_cast<std::int16_t>(time.hour());
    a.Minute = static_cast<std::int16_t>(time.minute());
    a.Second = static_cast<std::int16_t>(time.second());
    return a;
}

bool activationFixedByPolicy(const SettingsStore& reg)
{
    // True as soon as any one of the four groups (date, time, type or trigger) is fixed by policy
    // in the TerminationSettings record.
    return std::any_of(std::begin(kMomentAndType), std::end(kMomentAndType), [&](SettingsGroup group) {
        return fixedByPolicy(reg, SettingsRecordKind::TerminationSettings, group);
    });
}

QString fixedByPolicyText()
{
    return QCoreApplication::translate(
        "haltbox::SessionCommands",
        "The moment and the type of Automatic Termination are set by your administrator.");
}

QString isoMomentText(const QDateTime& moment)
{
    // offsetFromUtc is in seconds, and its sign is written separately. For example, +7200 gives
    // 120 minutes and "+02:00", and -16200 gives 270 minutes and "-04:30". Any leftover seconds of
    // the offset are dropped by the integer division.
    const int offset = moment.offsetFromUtc();
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QChar(u'0'))
               .arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString triggerStatusLines(const StatusReply& s)
{
    // A program of an earlier version tells no trigger: its activation is a moment's.
    const QString trigger = !s.activated          ? QString()
                            : s.trigger.isEmpty() ? QStringLiteral("moment")
                                                  : s.trigger;
    // When nothing is activated, both values are empty, so scripts still see both keys.
    return QStringLiteral("trigger=%1\nwaiting_for=%2\n")
        .arg(trigger, s.activated ? s.waitingFor : QString());
}

QString statusLines(const StatusReply& s, std::optional<SessionManagerKind> plainManager)
{
    // Every key is still printed with an empty value, so a script reads the same set of keys
    // whether or not anything is activated.
    if (!s.activated)
        return QStringLiteral("activated=no\nmoment=\ntype=\nforced=\nseconds_left=\nsaves_work=\n");
    // A forced termination never saves work, and neither does a plain one that no session manager
    // would take.
    const bool savesWork = !s.forced && plainManager.has_value();
    // The three-argument arg() fills %1 to %3 in one pass; the two chained calls then fill %4 and
    // %5.
    return QStringLiteral("activated=yes\nmoment=%1\ntype=%2\nforced=%3\nseconds_left=%4\nsaves_work=%5\n")
        .arg(s.moment, s.type, s.forced ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(s.secondsLeft)
        .arg(savesWork ? QStringLiteral("yes") : QStringLiteral("no"));
}

// Keeps references and a pointer only. The state, the termination and the clock must outlive this
// object, and so must the process watch when one is given.
SessionCommands::SessionCommands(ProgramState& state, AutomaticTermination& termination, const Clock& clock,
                                 const ProcessWatch* processes)
    : m_state(state), m_termination(termination), m_clock(clock), m_processes(processes)
{
}

CommandReply SessionCommands::activate(const QString& typeName, bool forced, const QString& whenText)
{
    // A name may be a termination type or a session-keeping action. When it is an action, the type
    // becomes kTypeSessionKeeping.
    std::optional<std::int32_t> type = commandTypeFromName(typeName);
    const std::optional<std::int32_t> action = commandActionFromName(typeName);
    if (action)
        type = kTypeSessionKeeping;
    SessionCommand trigger;
    // The when-text is tried as a trigger first. A trigger without a latest moment falls back to a
    // default WhenSpec; otherwise the text is parsed as a plain moment.
    const bool isTrigger = parseTriggerText(whenText, trigger);
    const std::optional<WhenSpec> when =
        isTrigger ? trigger.latest.value_or(WhenSpec{}) : parseWhen({whenText});
    // Refused when the type or the moment cannot be read, or when a session-keeping action is
    // asked to be forced.
    if (!type || !when || (action && forced))
        return {
            CommandAnswer::InvalidRequest,
            QCoreApplication::translate("haltbox::SessionCommands", "not a type and a moment of HaltBox")};
    // The stored settings give everything but the type and the moment; they are not changed.
    ActiveTerminationRecord active = commandActivation(m_state.TerminationSettings, *type, forced, *when,
                                                       m_clock.now(), action.value_or(0));
    // The stored settings' trigger is dropped, so only the trigger named in this command applies.
    active.Trigger = TriggerRecord{};
    if (isTrigger) {
        active.Trigger.Latest = trigger.latest.has_value();
        if (trigger.trigger == SessionCommand::TriggerKind::AfterIdle) {
            active.Trigger.Kind = kTriggerIdle;
            active.Trigger.IdleMinutes = static_cast<std::int16_t>(trigger.idleMinutes);
        } else {
            active.Trigger.Kind = kTriggerProgramEnds;
            bool isPid = false;
            // An all-digit target is taken as a process id; anything else is taken as a program
            // name to wait for.
            const qint64 pid = trigger.exitTarget.toLongLong(&isPid);
            if (isPid) {
                // The process as it is seen now: should its id pass to another, that one is not it.
                active.ProcessId = pid;
                if (m_processes != nullptr)
                    if (const std::optional<SeenProcess> p = m_processes->process(pid))
                        active.ProcessStart = p->startTicks;
            } else {
                active.Trigger.Programs = {trigger.exitTarget};
            }
        }
    }
    // AutomaticTermination makes every check itself. Each refusal below becomes an answer and a
    // message, and only Accepted falls through to the reply.
    const ActivationCheck check = m_termination.activate(active);
    switch (check) {
    case ActivationCheck::Accepted:
        break;
    case ActivationCheck::AlreadyActivated:
        return {CommandAnswer::AlreadyActivated,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "Automatic Termination is already activated.")};
    case ActivationCheck::FixedByPolicy:
        return {CommandAnswer::FixedByPolicy, fixedByPolicyText()};
    case ActivationCheck::NotAvailable:
        return {
            CommandAnswer::NotAvailable,
            QCoreApplication::translate("haltbox::SessionCommands", "%1 is not available on this machine.")
                .arg(typeName)};
    case ActivationCheck::DatePassed:
    case ActivationCheck::TimePassed:
        return {CommandAnswer::MomentPassed, activationRefusalText(check)};
    case ActivationCheck::NoSuchProgram:
    case ActivationCheck::NoIdleSource:
        return {CommandAnswer::TriggerRefused, activationRefusalText(check)};
    }
    // A trigger has a moment only once one is known. Until then, the reply tells what the
    // activation still waits for.
    if (isTrigger) {
        const QDateTime moment = m_termination.currentMoment().toLocalTime();
        return {CommandAnswer::Done, moment.isValid() ? isoMomentText(moment) : m_termination.waitingFor()};
    }
    // A moment activation replies with its moment in ISO form; the terminal side parses this back
    // for its message.
    return {CommandAnswer::Done, isoMomentText(terminationMoment(m_termination.ActiveTermination()))};
}

CommandReply SessionCommands::cancel(const QString& password)
{
    // The first ask carries no password: the terminal asks for one when it is needed.
    switch (m_termination.deactivate(password.isEmpty() ? std::nullopt : std::optional<QString>(password),
                                     CommandOrigin::CommandLine)) {
    case DeactivationResult::Deactivated:
        return {};
    case DeactivationResult::NotActivated:
        return {CommandAnswer::NotActivated, notActivatedText()};
    // A session already ending is reported with the AlreadyActivated answer, so the terminal exits
    // with kAlreadyActivated.
    case DeactivationResult::AlreadyEnding:
        return {CommandAnswer::AlreadyActivated,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "HaltBox is ending the session already.")};
    case DeactivationResult::Forbidden: {
        const ActiveTerminationRecord& active = m_termination.ActiveTermination();
        // When a policy set the deactivation rule, the policy's own text from deactivationText is
        // given instead of the generic one.
        return {CommandAnswer::DeactivationForbidden,
                active.DeactivationSetByPolicy
                    ? deactivationText(active)
                    : QCoreApplication::translate("haltbox::SessionCommands",
                                                  "You cannot deactivate Automatic Termination.")};
    }
    case DeactivationResult::PasswordRequired:
        return {
            CommandAnswer::PasswordRequired,
            QCoreApplication::translate("haltbox::SessionCommands",
                                        "You can deactivate Automatic Termination with a valid password.")};
    case DeactivationResult::WrongPassword:
        return {CommandAnswer::WrongPassword, wrongPasswordText()};
    }
    // Reached only for a result that none of the cases names.
    return {CommandAnswer::InvalidRequest, {}};
}

StatusReply SessionCommands::status()
{
    StatusReply s;
    s.activated = m_termination.isActivated();
    // When nothing is activated, every other field keeps its default value.
    if (!s.activated)
        return s;
    const ActiveTerminationRecord& active = m_termination.ActiveTermination();
    s.trigger = m_termination.triggerKind();
    s.waitingFor = m_termination.waitingFor();
    // A moment trigger's moment comes from the record's fields. Any other trigger uses the current
    // moment, which stays invalid while its moment is not yet known, and then moment and
    // seconds_left are left empty or zero.
    const QDateTime moment = active.Trigger.Kind == kTriggerMoment
                                 ? terminationMoment(active)
                                 : m_termination.currentMoment().toLocalTime();
    s.moment = moment.isValid() ? isoMomentText(moment) : QString();
    s.type = commandTypeName(active.TerminationType.Type, active.TerminationType.Action);
    s.forced = active.TerminationType.Force;
    // Both sides are whole seconds, and a moment that has passed counts as 0. For example, now
    // 12:00:00.700 and moment 12:10:00 give 600.
    s.secondsLeft = moment.isValid() ? std::max<qint64>(0, wholeSeconds(m_clock.now()).secsTo(moment)) : 0;
    s.snoozes = m_termination.snoozesTaken();
    return s;
}

CommandReply SessionCommands::snooze(int minutes)
{
    // A length of zero or less is sent as none, leaving the length to AutomaticTermination's
    // snooze.
    const SnoozeResult result = m_termination.snooze(minutes > 0 ? std::optional<int>(minutes) : std::nullopt,
                                                     CommandOrigin::CommandLine);
    switch (result) {
    case SnoozeResult::Snoozed:
        // Replies with the moment after the snooze; the terminal prints it in its "now at" line.
        return {CommandAnswer::Done, isoMomentText(terminationMoment(m_termination.ActiveTermination()))};
    case SnoozeResult::NotActivated:
        return {CommandAnswer::NotActivated,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "Automatic Termination is not activated.")};
    case SnoozeResult::NoMoment:
        return {CommandAnswer::SnoozeRefused,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "Automatic Termination has no moment yet to put off.")};
    case SnoozeResult::NotAllowed:
        return {CommandAnswer::SnoozeRefused,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "Automatic Termination may not be snoozed.")};
    case SnoozeResult::LimitReached:
        return {
            CommandAnswer::SnoozeRefused,
            QCoreApplication::translate("haltbox::SessionCommands", "Every snooze allowed has been taken.")};
    case SnoozeResult::LatestMoment:
        return {CommandAnswer::SnoozeRefused,
                QCoreApplication::translate(
                    "haltbox::SessionCommands",
                    "Your administrator does not allow Automatic Termination to be put off any further.")};
    case SnoozeResult::InvalidMinutes:
        return {
            CommandAnswer::InvalidRequest,
            QCoreApplication::translate("haltbox::SessionCommands", "not a number of minutes from 1 to 120")};
    case SnoozeResult::AlreadyEnding:
        return {CommandAnswer::SnoozeRefused,
                QCoreApplication::translate("haltbox::SessionCommands", "The session is already ending.")};
    }
    return {CommandAnswer::InvalidRequest, {}};
}

int runSessionCommand(const SessionCommand& command, SessionCommandClient& client, PasswordReader& password,
                      ProgramStarter& starter, SessionExit& sessionExit, const SettingsStore& reg,
                      const Clock& clock, std::FILE* out, std::FILE* errors)
{
    // Every real command needs the bus. Without it the program cannot be asked, so this is
    // reported as no answer and never as "not activated".
    if (command.kind != SessionCommand::Kind::None && !client.busReachable()) {
        refuse(errors, noBusText());
        return cmdexit::kNoAnswer;
    }
    switch (command.kind) {
    case SessionCommand::Kind::None:
        break;
    case SessionCommand::Kind::Status: {
        StatusReply status;
        // With no program running, status prints the lines of a default StatusReply and exits with
        // kNotActivated.
        if (client.programRunning()) {
            const CommandReply reply = client.status(&status);
            if (reply.answer != CommandAnswer::Done) {
                // An empty message gets the timeout text; a message from the program is wrapped as
                // the program's reason.
                refuse(errors, reply.message.isEmpty()
                                   ? noAnswerText(reply.message)
                                   : QCoreApplication::translate("haltbox::SessionCommands",
                                                                 "HaltBox did not answer: %1")
                                         .arg(reply.message));
                return cmdexit::kNoAnswer;
            }
        }
        // The session exit is asked where a plain request would go only when a plain termination
        // is active.
        const std::optional<SessionManagerKind> plainManager =
            status.activated && !status.forced ? sessionExit.plainRequestManager() : std::nullopt;
        // Which of the administrator's policies applies to this user, as this process reads it.
        std::fputs((statusLines(status, plainManager) + QStringLiteral("policy=") +
                    policyInForce(reg.systemLayer()) + u'\n' + QStringLiteral("snoozes=") +
                    (status.snoozes ? QString::number(*status.snoozes) : QString()) + u'\n' +
                    triggerStatusLines(status))
                       .toLocal8Bit()
                       .constData(),
                   out);
        std::fflush(out);
        // Status exits with kNotActivated when nothing is activated, even when the lines were
        // printed.
        return status.activated ? cmdexit::kOk : cmdexit::kNotActivated;
    }
    case SessionCommand::Kind::Cancel: {
        // Cancel and snooze never start a program. When none runs, nothing can be activated, so
        // they exit with kNotActivated.
        if (!client.programRunning()) {
            refuse(errors, notRunningText());
            return cmdexit::kNotActivated;
        }
        // The first ask carries no password; only a PasswordRequired answer leads to prompting.
        CommandReply reply = client.cancel(QString());
        if (reply.answer == CommandAnswer::PasswordRequired) {
            // The password goes to this user's own program alone.
            if (!client.programIsOwnUsers()) {
                refuse(errors,
                       QCoreApplication::translate("haltbox::SessionCommands",
                                                   "The program that holds the session is not this user's."));
                return cmdexit::kNoAnswer;
            }
            // The reader gives no value when standard input is not a terminal, and that case has
            // its own exit code.
            const std::optional<QString> typed = password.read(
                QCoreApplication::translate("haltbox::SessionCommands", "Deactivation password: "));
            if (!typed) {
                refuse(errors, QCoreApplication::translate(
                                   "haltbox::SessionCommands",
                                   "A password is needed to deactivate Automatic Termination, "
                                   "and standard input is not a terminal."));
                return cmdexit::kNoTerminal;
            }
            // An empty password is a password like any other here: it is compared, and refused.
            reply = typed->isEmpty() ? CommandReply{CommandAnswer::WrongPassword, wrongPasswordText()}
                                     : client.cancel(*typed);
        }
        // Any answer other than Done is printed with its reason, and its exit code comes from
        // commandExitCode.
        if (reply.answer != CommandAnswer::Done) {
            refuse(errors, noAnswerText(reply.message));
            return commandExitCode(reply.answer);
        }
        printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                   "Automatic Termination deactivated."));
        return cmdexit::kOk;
    }
    case SessionCommand::Kind::Snooze: {
        if (!client.programRunning()) {
            refuse(errors, notRunningText());
            return cmdexit::kNotActivated;
        }
        const CommandReply reply = client.snooze(command.snoozeMinutes);
        if (reply.answer != CommandAnswer::Done) {
            refuse(errors, noAnswerText(reply.message));
            return commandExitCode(reply.answer);
        }
        printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                   "Automatic Termination put off: now at %1.")
                           .arg(reply.message));
        return cmdexit::kOk;
    }
    case SessionCommand::Kind::Activate: {
        // These checks run only before a program is started. A program that is already running
        // applies its own checks in SessionCommands::activate.
        if (!client.programRunning()) {
            // Checked here first, so that a refused moment starts no program.
            if (activationFixedByPolicy(reg)) {
                refuse(errors, fixedByPolicyText());
                return cmdexit::kFixedByPolicy;
            }
            // A trigger's moment is checked only where it has a latest one.
            const bool momentNamed = command.trigger == SessionCommand::TriggerKind::Moment || command.latest;
            // The check uses default settings, because only the date and time fields matter here.
            // A latest moment, when given, stands in for the plain one. Any refusal exits with
            // kMomentPassed.
            const ActivationCheck check =
                momentNamed ? checkActivationMoment(commandActivation({}, command.type, command.forced,
                                                                      command.latest.value_or(command.when),
                                                                      clock.now()),
                                                    clock.now())
                            : ActivationCheck::Accepted;
            if (check != ActivationCheck::Accepted) {
                refuse(errors, activationRefusalText(check));
                return cmdexit::kMomentPassed;
            }
            // A program without a display would end at once: none is started, and nobody waits for it.
            if (const DisplayReach display = starter.displayReach(); !display.reachable) {
                refuse(errors, noDisplayText(display));
                return cmdexit::kNoAnswer;
            }
            // Either a failed start or no answer within kStartWait (15 seconds) counts as the
            // program not being started.
            if (!starter.start() || !client.waitForProgram(kStartWait)) {
                refuse(errors, QCoreApplication::translate("haltbox::SessionCommands",
                                                           "HaltBox could not be started in this session."));
                return cmdexit::kNoAnswer;
            }
        }
        const CommandReply reply = client.activate(commandTypeName(command.type, command.action),
                                                   command.forced, triggerText(command));
        if (reply.answer != CommandAnswer::Done) {
            refuse(errors, noAnswerText(reply.message));
            return commandExitCode(reply.answer);
        }
        // A trigger's reply is the known moment or what it still waits for, and it is printed as
        // it came.
        if (command.trigger != SessionCommand::TriggerKind::Moment) {
            printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                       "Automatic Termination activated: %1, waiting for %2.")
                               .arg(commandTypeName(command.type, command.action), reply.message));
            return cmdexit::kOk;
        }
        // The program answers with the moment in ISO form (as --status gives it); people read the
        // type's own words and the moment in their locale, as the main window says them.
        const QDateTime moment = QDateTime::fromString(reply.message, Qt::ISODate);
        QString activated = reply.message;
        // If the reply cannot be read as an ISO moment, the raw message is printed. Otherwise a
        // session-keeping action's own words are tried first, then the plain action's.
        if (moment.isValid()) {
            if (const SessionKeepingAction* keeping = findSessionKeepingAction(command.action))
                activated = activatedMomentText(*keeping, moment);
            else if (const Action* action = findAction(command.type)) {
                activated = activatedMomentText(*action, command.forced, moment);
            }
        }
        printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                   "Automatic Termination activated: %1.")
                           .arg(activated));
        return cmdexit::kOk;
    }
    }
    // A command of kind None, and any kind that no case handles, ends here with kUsage.
    return cmdexit::kUsage;
}

} // namespace haltbox
