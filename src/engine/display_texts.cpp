/*
 * Produces the translated texts that the windows, the tray and the desktop notification show about
 * Automatic Termination. These cover who activated it, whether it may be deactivated, the
 * termination and warning sentences, the current time, programs holding the session, and help
 * messages. Day and time come from the record's date fields and from a time of day folded into one
 * day, formatted in the given locale. The wording for a type comes from its session-keeping action
 * or its action row, with an untranslated fallback for unknown type codes.
 */
#include "engine/display_texts.h"

#include "engine/user_formats.h"
#include "settings/dates.h"

#include <QCoreApplication>

namespace haltbox {

namespace {

// The texts of this file, in the user's language.
QString translated(const char* source)
{
    // The context must match the one given to QT_TRANSLATE_NOOP below, or the marked source
    // strings are not found and come back untranslated.
    return QCoreApplication::translate("haltbox::DisplayTexts", source);
}

QDate terminationDate(const ActiveTerminationRecord& active)
{
    return dateSerial(active.Year, active.Month, active.Day);
}

QTime terminationTimeOfDay(const ActiveTerminationRecord& active)
{
    // Only the time of day is kept: the total seconds are folded into one day, so Hour 25 gives
    // 01:00:00 and Hour -1 gives 23:00:00. The date is taken separately from Year, Month and Day.
    const qint64 secs =
        static_cast<qint64>(active.Hour) * 3600 + static_cast<qint64>(active.Minute) * 60 + active.Second;
    qint64 ofDay = secs % 86400;
    if (ofDay < 0)
        ofDay += 86400;
    return QTime(0, 0).addSecs(static_cast<int>(ofDay));
}

// The weekday in the language of the date's locale, so that the day and the date read alike.
QString weekdayOf(const QDate& date, const QLocale& locale)
{
    // An invalid date gives no weekday, so the combined text then starts with the blank.
    return date.isValid() ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat) : QString();
}

// The weekday and the date: "Monday 15.06.26".
QString dayAndDate(const QDate& date, const QLocale& locale)
{
    return weekdayOf(date, locale) + u' ' + formatShortDate(date, locale);
}

} // namespace

QString whoText(const ActiveTerminationRecord& active)
{
    if (active.Name.Enabled && !active.Name.Text.isEmpty())
        return translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                                            "Automatic Termination has been activated by %1."))
            .arg(active.Name.Text);
    return translated(
        QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "Automatic Termination has been activated."));
}

QString deactivationText(const ActiveTerminationRecord& active)
{
    // Order matters: a policy refusal is told before the plain refusal, and the password is
    // mentioned only when deactivation is allowed at all.
    if (!active.Deactivation && active.DeactivationSetByPolicy)
        return translated(
            QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                              "Your administrator does not allow Automatic Termination to be deactivated."));
    if (!active.Deactivation)
        return translated(
            QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "You cannot deactivate Automatic Termination."));
    if (active.PasswordProtect.Enabled)
        return translated(QT_TRANSLATE_NOOP(
            "haltbox::DisplayTexts", "You can deactivate Automatic Termination with a valid password."));
    return translated(
        QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "You can deactivate Automatic Termination."));
}

QString terminationText(const ActiveTerminationRecord& active, const QLocale& locale)
{
    const QDate date = terminationDate(active);
    const QString time = formatTimeOfDay(terminationTimeOfDay(active), locale);
    // A session-keeping action takes precedence over the action table; each is looked up from the
    // record's termination type.
    if (const SessionKeepingAction* keeping = sessionKeepingAction(active.TerminationType))
        return keeping->activatedText(dayAndDate(date, locale), time);
    if (const Action* type = findAction(active.TerminationType.Type))
        return type->activatedText(active.TerminationType.Force, dayAndDate(date, locale), time);
    // A type code the program does not know leaves its phrase out, untranslated.
    return (active.TerminationType.Force ? QStringLiteral("Forcefully ") : QString()) + u' ' +
           dayAndDate(date, locale) + QStringLiteral(" at ") + time;
}

QString activatedMomentText(const Action& type, bool forced, const QDateTime& moment, const QLocale& locale)
{
    // The moment is converted to local time first, so a UTC moment shows the date and clock time
    // the user sees.
    const QDateTime local = moment.toLocalTime();
    return type.activatedText(forced, dayAndDate(local.date(), locale),
                              formatTimeOfDay(local.time(), locale));
}

QString activatedMomentText(const SessionKeepingAction& action, const QDateTime& moment,
                            const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return action.activatedText(dayAndDate(local.date(), locale), formatTimeOfDay(local.time(), locale));
}

QString stateText(bool activated)
{
    return activated ? translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                                                    "Automatic Termination is currently activated."))
                     : translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                                                    "Automatic Termination is currently deactivated."));
}

QString trayTip(bool activated)
{
    return activated ? translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                                                    "HaltBox - Automatic Termination Activated"))
                     : QStringLiteral("HaltBox");
}

QString currentTimeText(const QDateTime& now, const QLocale& locale)
{
    return weekdayOf(now.date(), locale) + u' ' + formatDateWithTime(now, locale);
}

QString warningTypeText(const TerminationTypeRecord& type)
{
    // An empty day and time are passed, so only the first warning line, the type phrase, is used.
    if (const Action* row = findAction(type.Type))
        return row->warningLines(type.Force, QString(), QString()).first;
    // A type code the program does not know leaves its phrase out, untranslated.
    return type.Force ? QStringLiteral("HaltBox is forcefully ") : QStringLiteral("HaltBox is ");
}

QString warningTypeText(const ActiveTerminationRecord& active, const QLocale& locale)
{
    // A session-keeping action words the whole sentence with its day and time; other types give
    // only their phrase.
    if (const SessionKeepingAction* keeping = sessionKeepingAction(active.TerminationType))
        return keeping->warningText(dayAndDate(terminationDate(active), locale),
                                    formatTimeOfDay(terminationTimeOfDay(active), locale));
    return warningTypeText(active.TerminationType);
}

QString inhibitorsText(const QList<InhibitorInfo>& inhibitors)
{
    QStringList lines;
    for (const InhibitorInfo& inhibitor : inhibitors) {
        // The what field lists kinds separated by colons. Only entries naming shutdown or sleep
        // are listed, so "sleep:idle" is kept and "idle" alone is skipped.
        const QStringList what = inhibitor.what.split(u':');
        if (!what.contains(QStringLiteral("shutdown")) && !what.contains(QStringLiteral("sleep")))
            continue;
        // A blank reason leaves the program's name alone; a given reason has its inner whitespace
        // collapsed to single blanks.
        lines << (inhibitor.why.trimmed().isEmpty()
                      ? inhibitor.who
                      : translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "%1: %2"))
                            .arg(inhibitor.who, inhibitor.why.simplified()));
    }
    // With no matching entry the result is empty, without the heading, so callers can test for
    // emptiness.
    if (lines.isEmpty())
        return {};
    lines.prepend(translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "Programs that may lose work:")));
    return lines.join(u'\n');
}

QString warningTerminationText(const ActiveTerminationRecord& active, const QLocale& locale)
{
    const QString day = dayAndDate(terminationDate(active), locale);
    const QString time = formatTimeOfDay(terminationTimeOfDay(active), locale);
    // The second warning line carries the day and time; an unknown type shows them bare.
    if (const Action* row = findAction(active.TerminationType.Type))
        return row->warningLines(active.TerminationType.Force, day, time).second;
    return day + u' ' + time;
}

QString warningSentence(const ActiveTerminationRecord& active, const QLocale& locale)
{
    const QString day = dayAndDate(terminationDate(active), locale);
    const QString time = formatTimeOfDay(terminationTimeOfDay(active), locale);
    if (const Action* row = findAction(active.TerminationType.Type))
        return row->warningText(active.TerminationType.Force, day, time);
    // An unknown type code falls back to the untranslated phrase followed by the day and time.
    return warningTypeText(active.TerminationType) + u' ' + day + u' ' + time;
}

QString warningInfoText()
{
    return translated(kWarningInfoText);
}

QString warningMessageText(const WarningMessageRecord& warning)
{
    // Only a custom message is returned; a record without one gives an empty text, which the
    // notification body then leaves out.
    return warning.Custom ? warning.Message : QString();
}

QString warningCloseText(int seconds)
{
    // The seconds are passed as the plural count, so the translation can choose the form that fits
    // %n.
    return QCoreApplication::translate(
        "haltbox::DisplayTexts", "This window will automatically close in %n seconds.", nullptr, seconds);
}

QString warningNotificationSummary()
{
    return translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "HaltBox - WARNING"));
}

QString warningNotificationBody(const ActiveTerminationRecord& active, const QLocale& locale)
{
    // The body is the sentence, then the information line, then the custom message when set, each
    // on its own line.
    QString body = warningSentence(active, locale) + u'\n' + warningInfoText();
    if (const QString message = warningMessageText(active.WarningMessage); !message.isEmpty())
        body += u'\n' + message;
    return body;
}

QString quitWhileActivatedText()
{
    return translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                                        "Please deactivate Automatic Termination before quitting HaltBox."));
}

QString quitQuestion()
{
    return translated(QT_TRANSLATE_NOOP("haltbox::DisplayTexts", "Are you sure you wish to quit HaltBox?"));
}

QString helpFileName()
{
    return QStringLiteral("HaltBox.chm");
}

QString helpDirectory(const QString& programDirectory)
{
    // Ensures one trailing slash: "/opt/hb" becomes "/opt/hb/", and a path already ending in a
    // slash stays as it is.
    return programDirectory.endsWith(u'/') ? programDirectory : programDirectory + u'/';
}

QString helpMissingText(const QString& directoryWithSlash)
{
    // The help file name fills %1, and the directory with its slash fills %2.
    return translated(QT_TRANSLATE_NOOP(
                          "haltbox::DisplayTexts",
                          "The help file [%1] could not be found in this application's directory [%2]. "
                          "The help file appears to be missing."))
        .arg(helpFileName(), directoryWithSlash);
}

QString helpOpenFailedText()
{
    return translated(
        QT_TRANSLATE_NOOP("haltbox::DisplayTexts",
                          "An error was encountered while HaltBox was attempting to load the help file."));
}

} // namespace haltbox
