#include "engine/session_commands.h"

#include "engine/automatic_termination.h"
#include "engine/countdown.h"
#include "engine/display_texts.h"
#include "engine/program_state.h"
#include "platform/clock.h"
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
                                            SettingsGroup::TerminationType};

// How long a command waits for the program it started to take the session.
constexpr std::chrono::milliseconds kStartWait{15000};

void printLine(std::FILE* to, const QString& line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), to);
    std::fflush(to);
}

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
    }
    return cmdexit::kNoAnswer;
}

ActiveTerminationRecord commandActivation(const TerminationSettingsRecord& settings, std::int32_t type,
                                          bool forced, const WhenSpec& when, const QDateTime& nowWithMs)
{
    const QDateTime now = wholeSeconds(nowWithMs);
    ActiveTerminationRecord a = activeTerminationFrom(settings);
    a.TerminationType.Type = type;
    a.TerminationType.Force = forced;
    a.Moment.reset();
    QDate date = now.date();
    QTime time = when.time;
    if (when.form == WhenSpec::Form::DateTime)
        date = when.date;
    if (when.form == WhenSpec::Form::MinutesFromNow) {
        // "+0" names the moment that is passing: refused as a passed moment (the menu's HaltBox Now
        // acts at once), never taken as a termination with no time left for its warning.
        const QDateTime moment = when.minutes == 0 ? now.addSecs(-1) : now.addSecs(when.minutes * 60);
        a.Moment = moment;
        date = moment.date();
        time = moment.time();
    }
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
    const int offset = moment.offsetFromUtc();
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QChar(u'0'))
               .arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString statusLines(const StatusReply& s, std::optional<SessionManagerKind> plainManager)
{
    if (!s.activated)
        return QStringLiteral("activated=no\nmoment=\ntype=\nforced=\nseconds_left=\nsaves_work=\n");
    const bool savesWork = !s.forced && plainManager.has_value();
    return QStringLiteral("activated=yes\nmoment=%1\ntype=%2\nforced=%3\nseconds_left=%4\nsaves_work=%5\n")
        .arg(s.moment, s.type, s.forced ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(s.secondsLeft)
        .arg(savesWork ? QStringLiteral("yes") : QStringLiteral("no"));
}

SessionCommands::SessionCommands(ProgramState& state, AutomaticTermination& termination, const Clock& clock)
    : m_state(state), m_termination(termination), m_clock(clock)
{
}

CommandReply SessionCommands::activate(const QString& typeName, bool forced, const QString& whenText)
{
    const std::optional<std::int32_t> type = commandTypeFromName(typeName);
    const std::optional<WhenSpec> when = parseWhen({whenText});
    if (!type || !when)
        return {
            CommandAnswer::InvalidRequest,
            QCoreApplication::translate("haltbox::SessionCommands", "not a type and a moment of HaltBox")};
    // The stored settings give everything but the type and the moment; they are not changed.
    const ActiveTerminationRecord active =
        commandActivation(m_state.TerminationSettings, *type, forced, *when, m_clock.now());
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
    case ActivationCheck::DatePassed:
    case ActivationCheck::TimePassed:
        return {CommandAnswer::MomentPassed, activationRefusalText(check)};
    }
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
    case DeactivationResult::AlreadyEnding:
        return {CommandAnswer::AlreadyActivated,
                QCoreApplication::translate("haltbox::SessionCommands",
                                            "HaltBox is ending the session already.")};
    case DeactivationResult::Forbidden: {
        const ActiveTerminationRecord& active = m_termination.ActiveTermination();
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
    return {CommandAnswer::InvalidRequest, {}};
}

StatusReply SessionCommands::status()
{
    StatusReply s;
    s.activated = m_termination.isActivated();
    if (!s.activated)
        return s;
    const ActiveTerminationRecord& active = m_termination.ActiveTermination();
    const QDateTime moment = terminationMoment(active);
    s.moment = moment.isValid() ? isoMomentText(moment) : QString();
    s.type = commandTypeName(active.TerminationType.Type);
    s.forced = active.TerminationType.Force;
    s.secondsLeft = moment.isValid() ? std::max<qint64>(0, wholeSeconds(m_clock.now()).secsTo(moment)) : 0;
    return s;
}

int runSessionCommand(const SessionCommand& command, SessionCommandClient& client, PasswordReader& password,
                      ProgramStarter& starter, SessionExit& sessionExit, const SettingsStore& reg,
                      const Clock& clock, std::FILE* out, std::FILE* errors)
{
    if (command.kind != SessionCommand::Kind::None && !client.busReachable()) {
        refuse(errors, noBusText());
        return cmdexit::kNoAnswer;
    }
    switch (command.kind) {
    case SessionCommand::Kind::None:
        break;
    case SessionCommand::Kind::Status: {
        StatusReply status;
        if (client.programRunning()) {
            const CommandReply reply = client.status(&status);
            if (reply.answer != CommandAnswer::Done) {
                refuse(errors, reply.message.isEmpty()
                                   ? noAnswerText(reply.message)
                                   : QCoreApplication::translate("haltbox::SessionCommands",
                                                                 "HaltBox did not answer: %1")
                                         .arg(reply.message));
                return cmdexit::kNoAnswer;
            }
        }
        const std::optional<SessionManagerKind> plainManager =
            status.activated && !status.forced ? sessionExit.plainRequestManager() : std::nullopt;
        // Which of the administrator's policies applies to this user, as this process reads it.
        std::fputs((statusLines(status, plainManager) + QStringLiteral("policy=") +
                    policyInForce(reg.systemLayer()) + u'\n')
                       .toLocal8Bit()
                       .constData(),
                   out);
        std::fflush(out);
        return status.activated ? cmdexit::kOk : cmdexit::kNotActivated;
    }
    case SessionCommand::Kind::Cancel: {
        if (!client.programRunning()) {
            refuse(errors, notRunningText());
            return cmdexit::kNotActivated;
        }
        CommandReply reply = client.cancel(QString());
        if (reply.answer == CommandAnswer::PasswordRequired) {
            // The password goes to this user's own program alone.
            if (!client.programIsOwnUsers()) {
                refuse(errors,
                       QCoreApplication::translate("haltbox::SessionCommands",
                                                   "The program that holds the session is not this user's."));
                return cmdexit::kNoAnswer;
            }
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
        if (reply.answer != CommandAnswer::Done) {
            refuse(errors, noAnswerText(reply.message));
            return commandExitCode(reply.answer);
        }
        printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                   "Automatic Termination deactivated."));
        return cmdexit::kOk;
    }
    case SessionCommand::Kind::Activate: {
        if (!client.programRunning()) {
            // Checked here first, so that a refused moment starts no program.
            if (activationFixedByPolicy(reg)) {
                refuse(errors, fixedByPolicyText());
                return cmdexit::kFixedByPolicy;
            }
            const ActivationCheck check = checkActivationMoment(
                commandActivation({}, command.type, command.forced, command.when, clock.now()), clock.now());
            if (check != ActivationCheck::Accepted) {
                refuse(errors, activationRefusalText(check));
                return cmdexit::kMomentPassed;
            }
            // A program without a display would end at once: none is started, and nobody waits for it.
            if (const DisplayReach display = starter.displayReach(); !display.reachable) {
                refuse(errors, noDisplayText(display));
                return cmdexit::kNoAnswer;
            }
            if (!starter.start() || !client.waitForProgram(kStartWait)) {
                refuse(errors, QCoreApplication::translate("haltbox::SessionCommands",
                                                           "HaltBox could not be started in this session."));
                return cmdexit::kNoAnswer;
            }
        }
        const CommandReply reply =
            client.activate(commandTypeName(command.type), command.forced, whenText(command.when));
        if (reply.answer != CommandAnswer::Done) {
            refuse(errors, noAnswerText(reply.message));
            return commandExitCode(reply.answer);
        }
        // The program answers with the moment in ISO form (as --status gives it); people read the
        // type's own words and the moment in their locale, as the main window says them.
        const QDateTime moment = QDateTime::fromString(reply.message, Qt::ISODate);
        const Action* action = findAction(command.type);
        printLine(out, QCoreApplication::translate("haltbox::SessionCommands",
                                                   "Automatic Termination activated: %1.")
                           .arg(action != nullptr && moment.isValid()
                                    ? activatedMomentText(*action, command.forced, moment)
                                    : reply.message));
        return cmdexit::kOk;
    }
    }
    return cmdexit::kUsage;
}

} // namespace haltbox
