/*
 * Rules and texts of activating and deactivating an Automatic Termination. The settings are turned
 * into the active record, and its moment is tested against the clock. A refusal is turned into its
 * message, the deactivation password is checked, and the password reminder question is answered.
 * The functions keep no state; the caller feeds the record from activeTerminationFrom() to
 * checkActivationMoment().
 */
#include "engine/activation.h"

#include "platform/password_hash.h"
#include "settings/dates.h"
#include "settings/repetition.h"

#include <QCoreApplication>

namespace haltbox {

QString activationQuestion()
{
    return QCoreApplication::translate("haltbox::Activation",
                                       "Are you sure you wish to activate Automatic Termination?");
}

ActiveTerminationRecord activeTerminationFrom(const TerminationSettingsRecord& settings)
{
    ActiveTerminationRecord a;
    // The shared fields come first; the fields set below are the ones whose source differs by mode
    // or that the shared copy leaves out.
    copySharedFields(a, settings);
    a.DoubleClickTermination = settings.DoubleClickTermination;
    if (settings.UseDate) {
        a.Day = settings.Day;
        a.Month = settings.Month;
        a.Year = settings.Year;
    } else {
        a.Day = settings.WeekdayDay;
        a.Month = settings.WeekdayMonth;
        a.Year = settings.WeekdayYear;
    }
    a.Hour = settings.Hour;
    a.Minute = settings.Minute;
    a.Second = settings.Second;
    // Any bit outside kRepeatDayBits is dropped, so a stray bit in the saved settings cannot add a
    // repeat day.
    a.RepeatDays = settings.RepeatDays & kRepeatDayBits;
    a.Trigger = settings.Trigger;
    return a;
}

ActivationCheck checkActivationMoment(const ActiveTerminationRecord& active, const QDateTime& now)
{
    if (active.Moment) {
        // An exact moment: compared as a moment, the day test reading its date as the clock does.
        if (*active.Moment >= wholeSeconds(now))
            return ActivationCheck::Accepted;
        return active.Moment->date() < now.date() ? ActivationCheck::DatePassed : ActivationCheck::TimePassed;
    }
    // An invalid date, such as a 31st of a 30-day month, gives an invalid QDate and is refused as
    // passed.
    const QDate date = dateSerial(active.Year, active.Month, active.Day);
    if (!date.isValid())
        return ActivationCheck::DatePassed;
    // For example, a date of tomorrow gives 1 and is accepted at any hour; yesterday gives -1.
    // Only 0, meaning today, goes on to the time-of-day test.
    const qint64 days = now.date().daysTo(date);
    if (days > 0)
        return ActivationCheck::Accepted;
    if (days < 0)
        return ActivationCheck::DatePassed;
    if (timeOfDayPassed(date, active.Hour, active.Minute, active.Second, now))
        return ActivationCheck::TimePassed;
    return ActivationCheck::Accepted;
}

QString activationRefusalText(ActivationCheck check)
{
    switch (check) {
    // These three have no moment to complain about; they fall through to the empty string below.
    case ActivationCheck::Accepted:
    case ActivationCheck::AlreadyActivated:
    case ActivationCheck::FixedByPolicy:
        break;
    case ActivationCheck::NotAvailable:
        return QCoreApplication::translate("haltbox::Activation",
                                           "The action chosen for Automatic Termination is not available on "
                                           "this machine. Please choose another one in the Automatic "
                                           "Termination Settings.");
    case ActivationCheck::DatePassed:
        return QCoreApplication::translate(
            "haltbox::Activation", "The date entered for Automatic Termination has already passed. Please "
                                   "specify an alternate date before activating Automatic Termination.");
    case ActivationCheck::TimePassed:
        return QCoreApplication::translate(
            "haltbox::Activation", "The time entered for Automatic Termination has already passed. Please "
                                   "specify a different time before activating Automatic Termination.");
    case ActivationCheck::NoSuchProgram:
        return QCoreApplication::translate("haltbox::Activation", "No such program is running");
    case ActivationCheck::NoIdleSource:
        return QCoreApplication::translate("haltbox::Activation",
                                           "This session tells no program how long you have been away.");
    }
    return {};
}

bool deactivationPasswordAccepted(const PasswordProtectRecord& protect, const QString& typed)
{
    // Without protection any text, including an empty one, is accepted.
    if (!protect.Enabled)
        return true;
    // A stored hash takes precedence: the plain Password field is then not consulted at all.
    if (!protect.PasswordHash.isEmpty())
        return passwordMatchesHash(typed, protect.PasswordHash);
    return typed == protect.Password;
}

QString wrongPasswordText()
{
    return QCoreApplication::translate("haltbox::Activation",
                                       "The password you have entered is incorrect. Please try again.");
}

QString reminderPrompt(const QString& question)
{
    return QCoreApplication::translate("haltbox::Activation",
                                       "The Password Reminder Question is:\n\n%1\n\nEnter the Answer to the "
                                       "Question below. Note that this is not case sensitive.")
        .arg(question);
}

bool reminderAnswerAccepted(const QString& stored, const QString& given)
{
    // Both sides are upper-cased, so "Paris" matches "PARIS". Spaces count, so "Paris " does not
    // match.
    return given.toUpper() == stored.toUpper();
}

QString reminderResultText(const PasswordProtectRecord& protect, const QString& given)
{
    // On a match the message carries the stored Password field; on a mismatch it carries only the
    // refusal text.
    if (reminderAnswerAccepted(protect.Answer, given))
        return QCoreApplication::translate("haltbox::Activation", "Your Password is: \n\n%1")
            .arg(protect.Password);
    return QCoreApplication::translate("haltbox::Activation",
                                       "The Answer you entered is incorrect. Please try again.");
}

} // namespace haltbox
