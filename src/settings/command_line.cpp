#include "settings/command_line.h"

#include "platform/termination_types.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace haltbox {

namespace {

// Blanks are spaces; other white space belongs to the words.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

int splitArguments(const QString& text, QStringList& items, const QString& marker)
{
    QString t = trimBlanks(text.toUpper());
    if (t.isEmpty())
        return kSplitEmpty;

    qsizetype n = -1;
    for (;;) {
        // Positions count from 1; 0 when absent.
        const qsizetype p = t.indexOf(marker) + 1;
        const qsizetype b = t.indexOf(u' ') + 1;
        if (b == 0)
            break;
        ++n;
        // The characters between the switch character and the blank. A blank before the next switch
        // character leaves a negative count: the line is malformed.
        const qsizetype count = b - p - 1;
        if (count < 0)
            return kSplitFailed;
        while (items.size() <= n)
            items.append(QString());
        items[n] = t.mid(p, count);
        t = t.mid(b);
    }
    ++n;
    while (items.size() <= n)
        items.append(QString());
    items[n] = t.mid(1);
    return kSplitDone;
}

StartupSwitches parseSwitches(const QString& argumentText)
{
    StartupSwitches switches;
    const QString text = trimBlanks(argumentText);
    if (text.isEmpty())
        return switches;
    QStringList items;
    if (splitArguments(text, items, QStringLiteral("/")) != kSplitDone)
        return switches;
    for (const QString& item : items) {
        if (item == u"M")
            switches.startHidden = true;
        else if (item == u"NS")
            switches.showSplash = false;
        else if (item == u"ATA")
            switches.activateAtStartup = true;
    }
    return switches;
}

namespace {

std::optional<QTime> parseTimeOfDay(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\A([0-9]{2}):([0-9]{2})(?::([0-9]{2}))?\\z"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || min > 59 || s > 59)
        return std::nullopt;
    return QTime(h, min, s);
}

std::optional<QDate> parseDay(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool isCommandOption(const QString& arg)
{
    return arg == u"--logoff" || arg == u"--reboot" || arg == u"--shutdown" || arg == u"--force" ||
           arg == u"--cancel" || arg == u"--status" || arg == u"--snooze" || arg == u"--dry-run" ||
           arg == u"--after-exit" || arg == u"--after-idle" || arg == u"--latest" ||
           (arg.startsWith(u"--") && commandActionFromName(arg.mid(2)).has_value());
}

// Prints where the Help command looks for the help file; stands alone on its line.
const QString kHelpFileOption = QStringLiteral("--help-file");

// The "--" options that the program knows: the commands, and the ones that answer and end. Qt's own
// options (-platform, -display...) are written with one "-".
bool isKnownOption(const QString& arg)
{
    return isCommandOption(arg) || arg == u"--help" || arg == u"--version" || arg == kHelpFileOption;
}

} // namespace

std::optional<WhenSpec> parseWhen(const QStringList& words)
{
    QStringList parts;
    for (const QString& word : words)
        parts << word.split(u' ', Qt::SkipEmptyParts);
    WhenSpec when;
    if (parts.size() == 1 && parts.front().startsWith(u'+')) {
        static const QRegularExpression re(QStringLiteral("\\A\\+([0-9]{1,7})\\z"));
        const QRegularExpressionMatch m = re.match(parts.front());
        if (!m.hasMatch())
            return std::nullopt;
        when.form = WhenSpec::Form::MinutesFromNow;
        when.minutes = m.captured(1).toLongLong();
        return when;
    }
    if (parts.size() == 1) {
        const std::optional<QTime> time = parseTimeOfDay(parts.front());
        if (!time)
            return std::nullopt;
        when.form = WhenSpec::Form::TimeToday;
        when.time = *time;
        return when;
    }
    if (parts.size() == 2) {
        const std::optional<QDate> date = parseDay(parts.front());
        const std::optional<QTime> time = parseTimeOfDay(parts.back());
        if (!date || !time)
            return std::nullopt;
        when.form = WhenSpec::Form::DateTime;
        when.date = *date;
        when.time = *time;
        return when;
    }
    return std::nullopt;
}

QString whenText(const WhenSpec& when)
{
    switch (when.form) {
    case WhenSpec::Form::TimeToday:
        return when.time.toString(QStringLiteral("HH:mm:ss"));
    case WhenSpec::Form::DateTime:
        return when.date.toString(QStringLiteral("yyyy-MM-dd ")) +
               when.time.toString(QStringLiteral("HH:mm:ss"));
    case WhenSpec::Form::MinutesFromNow:
        return u'+' + QString::number(when.minutes);
    }
    return {};
}

QString triggerText(const SessionCommand& command)
{
    QStringList lines;
    switch (command.trigger) {
    case SessionCommand::TriggerKind::Moment:
        return whenText(command.when);
    case SessionCommand::TriggerKind::AfterExit:
        lines << QStringLiteral("after-exit") << command.exitTarget;
        break;
    case SessionCommand::TriggerKind::AfterIdle:
        lines << QStringLiteral("after-idle") << QString::number(command.idleMinutes);
        break;
    }
    lines << (command.latest ? whenText(*command.latest) : QString());
    return lines.join(u'\n');
}

bool parseTriggerText(const QString& text, SessionCommand& command)
{
    const QStringList lines = text.split(u'\n');
    if (lines.size() != 3)
        return false;
    if (lines[0] == u"after-exit" && !lines[1].isEmpty()) {
        command.trigger = SessionCommand::TriggerKind::AfterExit;
        command.exitTarget = lines[1];
    } else if (lines[0] == u"after-idle") {
        bool ok = false;
        command.trigger = SessionCommand::TriggerKind::AfterIdle;
        command.idleMinutes = lines[1].toLongLong(&ok);
        if (!ok || command.idleMinutes < kIdleMinutesMin || command.idleMinutes > kIdleMinutesMax)
            return false;
    } else {
        return false;
    }
    command.latest.reset();
    if (!lines[2].isEmpty()) {
        command.latest = parseWhen({lines[2]});
        if (!command.latest)
            return false;
    }
    return true;
}

QString commandTypeName(std::int32_t typeCode, std::int32_t action)
{
    if (typeCode == kTypeSessionKeeping) {
        const SessionKeepingAction* row = findSessionKeepingAction(action);
        return row != nullptr ? row->commandName : QString();
    }
    const Action* type = findAction(typeCode);
    return type != nullptr ? type->commandName : QString();
}

std::optional<std::int32_t> commandTypeFromName(const QString& name)
{
    for (const Action& action : actions()) {
        if (name == action.commandName)
            return action.code;
    }
    return std::nullopt;
}

std::optional<std::int32_t> commandActionFromName(const QString& name)
{
    for (const SessionKeepingAction& action : sessionKeepingActions()) {
        if (name == action.commandName)
            return action.code;
    }
    return std::nullopt;
}

bool answeredWithoutDisplay(const QStringList& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const QString& arg) { return arg.startsWith(u"--") || arg == u"-h"; });
}

SessionCommand parseSessionCommand(const QStringList& arguments)
{
    SessionCommand command;
    auto refuse = [&command](const QString& why) {
        command.kind = SessionCommand::Kind::None;
        command.usageError = why;
        return command;
    };
    // A mistyped option is refused before anything starts: it is never taken for a line of "/"
    // switches, which would start the program.
    for (const QString& arg : arguments) {
        if (arg.startsWith(u"--") && !isKnownOption(arg))
            return refuse(QCoreApplication::translate("haltbox::CommandLine", "unknown option %1").arg(arg));
    }
    if (arguments.contains(kHelpFileOption) && arguments.size() > 1)
        return refuse(QCoreApplication::translate("haltbox::CommandLine", "%1 stands alone on its line")
                          .arg(kHelpFileOption));
    if (std::none_of(arguments.begin(), arguments.end(), isCommandOption))
        return command;
    bool typeGiven = false;
    QStringList words;
    QStringList latestWords;
    bool latestGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == u"--after-exit" || arg == u"--after-idle") {
            if (command.trigger != SessionCommand::TriggerKind::Moment)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one trigger at a time"));
            if (i + 1 >= arguments.size())
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "%1 needs an argument").arg(arg));
            const QString value = arguments[++i];
            if (arg == u"--after-exit") {
                command.trigger = SessionCommand::TriggerKind::AfterExit;
                command.exitTarget = value;
                bool isNumber = false;
                const qint64 pid = value.toLongLong(&isNumber);
                if (value.isEmpty() || value.contains(u'/') || (isNumber && pid <= 0))
                    return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                              "not a process id or a program's name: %1")
                                      .arg(value));
            } else {
                command.trigger = SessionCommand::TriggerKind::AfterIdle;
                bool ok = false;
                command.idleMinutes = value.toLongLong(&ok);
                if (!ok || command.idleMinutes < kIdleMinutesMin || command.idleMinutes > kIdleMinutesMax)
                    return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                              "not a number of minutes from 1 to 999: %1")
                                      .arg(value));
            }
            continue;
        }
        if (arg == u"--latest") {
            if (latestGiven)
                return refuse(QCoreApplication::translate("haltbox::CommandLine", "--latest is given twice"));
            latestGiven = true;
            continue;
        }
        if (latestGiven && !arg.startsWith(u"--")) {
            latestWords << arg;
            continue;
        }
        if (arg == u"--dry-run") {
            if (command.dryRun)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "--dry-run is given twice"));
            command.dryRun = true;
        } else if (arg == u"--force") {
            if (command.forced)
                return refuse(QCoreApplication::translate("haltbox::CommandLine", "--force is given twice"));
            command.forced = true;
        } else if (arg == u"--cancel" || arg == u"--status" || arg == u"--snooze") {
            if (command.kind != SessionCommand::Kind::None)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one command at a time"));
            command.kind = arg == u"--cancel"   ? SessionCommand::Kind::Cancel
                           : arg == u"--status" ? SessionCommand::Kind::Status
                                                : SessionCommand::Kind::Snooze;
        } else if (arg.startsWith(u"--") && commandTypeFromName(arg.mid(2))) {
            if (command.kind != SessionCommand::Kind::None)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one command at a time"));
            command.kind = SessionCommand::Kind::Activate;
            command.type = *commandTypeFromName(arg.mid(2));
            typeGiven = true;
        } else if (arg.startsWith(u"--") && commandActionFromName(arg.mid(2))) {
            if (command.kind != SessionCommand::Kind::None)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one command at a time"));
            command.kind = SessionCommand::Kind::Activate;
            command.type = kTypeSessionKeeping;
            command.action = *commandActionFromName(arg.mid(2));
            typeGiven = true;
        } else if (arg.startsWith(u'/') || (arg.startsWith(u'-') && !arg.startsWith(u'+'))) {
            return refuse(
                QCoreApplication::translate("haltbox::CommandLine", "%1 cannot be combined with a command")
                    .arg(arg));
        } else {
            words << arg;
        }
    }
    if (command.kind == SessionCommand::Kind::None && command.dryRun && !command.forced)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--dry-run needs --logoff, --reboot or --shutdown"));
    if (command.kind == SessionCommand::Kind::None)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--force needs --logoff, --reboot or --shutdown"));
    if (command.dryRun && command.kind != SessionCommand::Kind::Activate)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--dry-run needs --logoff, --reboot or --shutdown"));
    if (!typeGiven && (command.trigger != SessionCommand::TriggerKind::Moment || latestGiven))
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "a trigger needs --logoff, --reboot or --shutdown"));
    if (latestGiven && command.trigger == SessionCommand::TriggerKind::Moment)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--latest belongs to --after-exit or --after-idle"));
    if (command.trigger != SessionCommand::TriggerKind::Moment) {
        if (!words.isEmpty())
            return refuse(QCoreApplication::translate("haltbox::CommandLine", "unexpected argument: %1")
                              .arg(words.join(u' ')));
        if (latestGiven) {
            command.latest = parseWhen(latestWords);
            if (!command.latest)
                return refuse(QCoreApplication::translate(
                                  "haltbox::CommandLine",
                                  "not a moment: %1 (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)")
                                  .arg(latestWords.join(u' ')));
        }
        return command;
    }
    if (!typeGiven) {
        if (command.forced)
            return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                      "--force belongs to --logoff, --reboot or --shutdown"));
        if (command.kind == SessionCommand::Kind::Snooze && words.size() == 1) {
            const QString& text = words.first();
            bool ok = !text.isEmpty() &&
                      std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            const int minutes = ok ? text.toInt(&ok) : 0;
            if (!ok || minutes < kMinSnoozeMinutes || minutes > kMaxSnoozeMinutes)
                return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                          "not a number of minutes from 1 to 120: %1")
                                  .arg(text));
            command.snoozeMinutes = minutes;
            return command;
        }
        if (!words.isEmpty())
            return refuse(QCoreApplication::translate("haltbox::CommandLine", "unexpected argument: %1")
                              .arg(words.join(u' ')));
        return command;
    }
    if (command.forced && command.action != 0)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--force belongs to --logoff, --reboot or --shutdown"));
    if (words.isEmpty())
        return refuse(QCoreApplication::translate(
            "haltbox::CommandLine", "the moment is missing (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)"));
    const std::optional<WhenSpec> when = parseWhen(words);
    if (!when) {
        return refuse(
            QCoreApplication::translate("haltbox::CommandLine",
                                        "not a moment: %1 (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)")
                .arg(words.join(u' ')));
    }
    command.when = *when;
    return command;
}

} // namespace haltbox
