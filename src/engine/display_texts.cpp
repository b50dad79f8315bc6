#include "engine/display_texts.h"

#include "engine/user_formats.h"
#include "startup/dates.h"
#include "startup/weekdays.h"

namespace haltbox {

namespace {

QDate terminationDate(const ActiveTerminationRecord& active)
{
    return dateSerial(active.Year, active.Month, active.Day);
}

QTime terminationTimeOfDay(const ActiveTerminationRecord& active)
{
    const qint64 secs =
        static_cast<qint64>(active.Hour) * 3600 + static_cast<qint64>(active.Minute) * 60 + active.Second;
    qint64 ofDay = secs % 86400;
    if (ofDay < 0)
        ofDay += 86400;
    return QTime(0, 0).addSecs(static_cast<int>(ofDay));
}

QString weekdayOf(const QDate& date)
{
    return date.isValid() ? weekdayName(weekdayNumber(date)) : QString();
}

} // namespace

QString whoText(const ActiveTerminationRecord& active)
{
    if (active.Name.Enabled && !active.Name.Text.isEmpty())
        return QStringLiteral("Automatic Termination has been activated by ") + active.Name.Text + u'.';
    return QStringLiteral("Automatic Termination has been activated.");
}

QString deactivationText(const ActiveTerminationRecord& active)
{
    if (!active.Deactivation)
        return QStringLiteral("You cannot deactivate Automatic Termination.");
    if (active.PasswordProtect.Enabled)
        return QStringLiteral("You can deactivate Automatic Termination with a valid password.");
    return QStringLiteral("You can deactivate Automatic Termination.");
}

QString terminationText(const ActiveTerminationRecord& active, const QLocale& locale)
{
    QString text = active.TerminationType.Force ? QStringLiteral("Forcefully ") : QString();
    if (const TerminationType* type = findTerminationType(active.TerminationType.Type))
        text += type->activatedPhrase;
    const QDate date = terminationDate(active);
    return text + u' ' + weekdayOf(date) + u' ' + formatShortDate(date, locale) + QStringLiteral(" at ") +
           formatTimeOfDay(terminationTimeOfDay(active), locale);
}

QString stateText(bool activated)
{
    return activated ? QStringLiteral("Automatic Termination is currently activated.")
                     : QStringLiteral("Automatic Termination is currently deactivated.");
}

QString trayTip(bool activated)
{
    return activated ? QStringLiteral("HaltBox - Automatic Termination Activated")
                     : QStringLiteral("HaltBox");
}

QString currentTimeText(const QDateTime& now, const QLocale& locale)
{
    return weekdayOf(now.date()) + u' ' + formatDateWithTime(now, locale);
}

QString warningTypeText(const TerminationTypeRecord& type)
{
    QString text = QStringLiteral("HaltBox is ");
    if (type.Force)
        text += QStringLiteral("forcefully ");
    if (const TerminationType* row = findTerminationType(type.Type))
        text += row->warningPhrase;
    return text;
}

QString warningTerminationText(const ActiveTerminationRecord& active, const QLocale& locale)
{
    const QDate date = terminationDate(active);
    return weekdayOf(date) + u' ' + formatShortDate(date, locale) + u' ' +
           formatTimeOfDay(terminationTimeOfDay(active), locale);
}

QString warningMessageText(const WarningMessageRecord& warning)
{
    return warning.Custom ? warning.Message : QString();
}

QString warningCloseText(int seconds)
{
    return QStringLiteral("This window will automatically close in ") + QString::number(seconds) +
           QStringLiteral(" seconds.");
}

QString warningNotificationSummary()
{
    return QStringLiteral("HaltBox - WARNING");
}

QString warningNotificationBody(const ActiveTerminationRecord& active, const QLocale& locale)
{
    QString body = warningTypeText(active.TerminationType) + u' ' + warningTerminationText(active, locale) +
                   u'\n' + QString::fromLatin1(kWarningInfoText);
    if (const QString message = warningMessageText(active.WarningMessage); !message.isEmpty())
        body += u'\n' + message;
    return body;
}

QString quitWhileActivatedText()
{
    return QStringLiteral("Please deactivate Automatic Termination before quitting HaltBox.");
}

QString quitQuestion()
{
    return QStringLiteral("Are you sure you wish to quit HaltBox?");
}

QString helpFileName()
{
    return QStringLiteral("HaltBox.chm");
}

QString helpDirectory(const QString& programDirectory)
{
    return programDirectory.endsWith(u'/') ? programDirectory : programDirectory + u'/';
}

QString helpMissingText(const QString& directoryWithSlash)
{
    return QStringLiteral("The help file [") + helpFileName() +
           QStringLiteral("] could not be found in this application's directory [") + directoryWithSlash +
           QStringLiteral("]. The help file appears to be missing.");
}

QString helpOpenFailedText()
{
    return QStringLiteral("An error was encountered while HaltBox was attempting to load the help file.");
}

} // namespace haltbox
