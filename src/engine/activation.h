#pragma once

#include "settings/settings.h"

#include <QDateTime>
#include <QString>

namespace haltbox {

// The question asked before a manual activation when ConfirmOptions.Activation is on.
QString activationQuestion();

// The Automatic Termination that a manual activation puts in force: every field of the settings of
// the same name, and the concrete date of the mode in use (the date itself, or the date worked out
// for the chosen weekday when the settings were saved). A repeating record keeps its days; its date is
// set by the activation, at the next occurrence (placeAtNextOccurrence()).
ActiveTerminationRecord activeTerminationFrom(const TerminationSettingsRecord& settings);

// Whether an Automatic Termination may be activated; checkActivationMoment() gives the first three.
enum class ActivationCheck {
    Accepted,
    DatePassed,       // the date lies before today
    TimePassed,       // the date is today and the time of day lies before the current second
    AlreadyActivated, // one is activated already, or the program is ending
    FixedByPolicy,    // a command chose the moment or the type that a policy fixes
    NotAvailable,     // the action after which the session goes on is not offered on this machine
    NoSuchProgram,    // the program whose end is waited for is not running
    NoIdleSource,     // the session tells no program how long the user has been away
};
// A date after today is accepted whatever its time; today's date is accepted up to and including the
// current second. A date that names no day of the calendar counts as passed. A record that carries
// its exact moment is accepted up to and including that moment's second.
ActivationCheck checkActivationMoment(const ActiveTerminationRecord& active, const QDateTime& now);
// The message of an activation refused for its moment; empty for the others.
QString activationRefusalText(ActivationCheck check);

// Deactivation: the password typed must equal the stored one exactly (letter case counts) when the
// active settings protect deactivation with a password.
bool deactivationPasswordAccepted(const PasswordProtectRecord& protect, const QString& typed);
QString wrongPasswordText();

// The password reminder: the prompt of the input box, and the message that answers what was typed.
// The answer is compared without regard to letter case and without trimming.
QString reminderPrompt(const QString& question);
bool reminderAnswerAccepted(const QString& stored, const QString& given);
QString reminderResultText(const PasswordProtectRecord& protect, const QString& given);

} // namespace haltbox
