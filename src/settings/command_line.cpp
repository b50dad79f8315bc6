/*
 * Reads the two shapes of the program's command line: a line of "/" switches that sets up the
 * start-up, and "--" commands for the session's running program. parseSwitches upper-cases the
 * switch text, splits it with splitArguments and keeps the words it knows. parseSessionCommand
 * first refuses unknown "--" options, then collects one command, its --force and the remaining
 * words, which parseWhen turns into a moment. whenText writes a moment back in the form parseWhen
 * reads, and type names are looked up through actions() and findAction().
 */
#include "settings/command_line.h"

#include "platform/termination_types.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace haltbox {

namespace {

// Blanks are spaces; other white space belongs to the words.
QString trimBlanks(const QString& s)
{
    // Only U+0020 counts as a blank, so a tab or newline at either end is kept as part of the
    // text.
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
    // Upper-casing first makes the switches case-insensitive: "/ata /m" gives "ATA" and "M".
    QString t = trimBlanks(text.toUpper());
    if (t.isEmpty())
        return kSplitEmpty;

    // n is the index of the last word stored; starting at -1 puts the first word at 0.
    qsizetype n = -1;
    // Each pass stores the word that ends at the next blank, and the word after the last blank is
    // stored after the loop. Trace of "/ATA /M": p 1, b 5, count 3, items[0] is "ATA" and t
    // becomes "/M"; no blank is left, so items[1] is "M".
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
        // Two blanks in a row fail too: for "/A  /B", the rest " /B" has its blank at position 1
        // and its marker at 2, so count is -2.
        if (count < 0)
            return kSplitFailed;
        // items is not cleared: words overwrite it from index 0 and grow it as needed, and older
        // entries beyond the last word stay.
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
    // The defaults stand for a blank or malformed line; no word of a failed split is applied.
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
    // \A and \z anchor the whole text and each field needs exactly two digits, so "7:30" is
    // refused. The digits allow 99, hence the range check below, which refuses "24:00".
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
    // QDate checks the calendar: a day 30 in month 02, or a month 13, matches the pattern but
    // gives an invalid date, which is refused.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool isCommandOption(const QString& arg)
{
    return arg == u"--logoff" || arg == u"--reboot" || arg == u"--shutdown" || arg == u"--force" ||
           arg == u"--cancel" || arg == u"--status";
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
    // Words are split at blanks, so a date and a time given as one argument or as two both give
    // two parts.
    QStringList parts;
    for (const QString& word : words)
        parts << word.split(u' ', Qt::SkipEmptyParts);
    WhenSpec when;
    // A part that starts with "+" is only ever read as minutes: "+12:00" fails here and is refused
    // rather than tried as a time. Seven digits at most bound the count at 9999999.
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
        // Seconds are always written, so "07:30" comes back as "07:30:00", which parseTimeOfDay
        // reads as the same time.
        return when.time.toString(QStringLiteral("HH:mm:ss"));
    case WhenSpec::Form::DateTime:
        return when.date.toString(QStringLiteral("yyyy-MM-dd ")) +
               when.time.toString(QStringLiteral("HH:mm:ss"));
    case WhenSpec::Form::MinutesFromNow:
        return u'+' + QString::number(when.minutes);
    }
    return {};
}

QString commandTypeName(std::int32_t typeCode)
{
    const Action* action = findAction(typeCode);
    return action != nullptr ? action->commandName : QString();
}

std::optional<std::int32_t> commandTypeFromName(const QString& name)
{
    // The first action whose commandName equals the name exactly wins; the comparison is
    // case-sensitive.
    for (const Action& action : actions()) {
        if (name == action.commandName)
            return action.code;
    }
    return std::nullopt;
}

bool answeredWithoutDisplay(const QStringList& arguments)
{
    // Only the prefix is tested, so an unknown "--" option also counts here; a one-dash option
    // other than -h, such as -platform, does not.
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const QString& arg) { return arg.startsWith(u"--") || arg == u"-h"; });
}

SessionCommand parseSessionCommand(const QStringList& arguments)
{
    SessionCommand command;
    // Returns a copy with kind reset to None; forced or type set earlier stay in it, so callers go
    // by kind and usageError.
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
    // With any other argument beside it, even a second --help-file, the line is refused.
    if (arguments.contains(kHelpFileOption) && arguments.size() > 1)
        return refuse(QCoreApplication::translate("haltbox::CommandLine", "%1 stands alone on its line")
                          .arg(kHelpFileOption));
    // A line with no command option, such as --help or --version alone, comes back as Kind::None
    // without an error.
    if (std::none_of(arguments.begin(), arguments.end(), isCommandOption))
        return command;
    bool typeGiven = false;
    QStringList words;
    for (const QString& arg : arguments) {
        if (arg == u"--force") {
            if (command.forced)
                return refuse(QCoreApplication::translate("haltbox::CommandLine", "--force is given twice"));
            command.forced = true;
        } else if (arg == u"--cancel" || arg == u"--status") {
            if (command.kind != SessionCommand::Kind::None)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one command at a time"));
            command.kind = arg == u"--cancel" ? SessionCommand::Kind::Cancel : SessionCommand::Kind::Status;
        } else if (arg.startsWith(u"--") && commandTypeFromName(arg.mid(2))) {
            if (command.kind != SessionCommand::Kind::None)
                return refuse(
                    QCoreApplication::translate("haltbox::CommandLine", "give one command at a time"));
            command.kind = SessionCommand::Kind::Activate;
            command.type = *commandTypeFromName(arg.mid(2));
            typeGiven = true;
        } else if (arg.startsWith(u'/') || (arg.startsWith(u'-') && !arg.startsWith(u'+'))) {
            return refuse(
                QCoreApplication::translate("haltbox::CommandLine", "%1 cannot be combined with a command")
                    .arg(arg));
        } else {
            words << arg;
        }
    }
    // Reached only when --force was the one command option on the line, since none_of above found
    // at least one.
    if (command.kind == SessionCommand::Kind::None)
        return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                  "--force needs --logoff, --reboot or --shutdown"));
    if (!typeGiven) {
        if (command.forced)
            return refuse(QCoreApplication::translate("haltbox::CommandLine",
                                                      "--force belongs to --logoff, --reboot or --shutdown"));
        if (!words.isEmpty())
            return refuse(QCoreApplication::translate("haltbox::CommandLine", "unexpected argument: %1")
                              .arg(words.join(u' ')));
        return command;
    }
    if (words.isEmpty())
        return refuse(QCoreApplication::translate(
            "haltbox::CommandLine", "the moment is missing (HH:MM[:SS], YYYY-MM-DD HH:MM[:SS] or +MINUTES)"));
    // Example: --shutdown --force +30 gives Activate, the shutdown type, forced, thirty minutes
    // from now; --reboot 07:30 gives today's 07:30:00.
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
