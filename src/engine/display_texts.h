#pragma once

#include "platform/power_actions.h"
#include "platform/termination_types.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace haltbox {

// The texts that the main window and the warning dialog show about the Automatic Termination in
// force, in the user's language (translation context "haltbox::DisplayTexts"). Dates and times,
// weekday names included, follow the locale's formats and names.

// Main window, activated view.
QString whoText(const ActiveTerminationRecord& active); // lblWho
// lblDeac; also the refusal of a deactivation that is not allowed, which names the administrator
// where a policy forbids it.
QString deactivationText(const ActiveTerminationRecord& active);
QString terminationText(const ActiveTerminationRecord& active,
                        const QLocale& locale = QLocale()); // lblTermination
// The same line for an action at a moment, as the command line tells an activation: the type's own
// words with the moment's weekday, date and time of day in the locale (local time).
QString activatedMomentText(const Action& type, bool forced, const QDateTime& moment,
                            const QLocale& locale = QLocale());
// The same for an action after which the session goes on.
QString activatedMomentText(const SessionKeepingAction& action, const QDateTime& moment,
                            const QLocale& locale = QLocale());

// State line of the main window (lblAT).
QString stateText(bool activated);

// Tray tips.
QString trayTip(bool activated);

// The clock of the main window: the weekday, a blank, the date with time.
QString currentTimeText(const QDateTime& now, const QLocale& locale = QLocale());

// Warning dialog. The warning is one sentence with the moment in it, shown on two lines: the words
// before the moment (lblType), and the rest from the moment on (lblTermination).
QString warningTypeText(const TerminationTypeRecord& type); // lblType
// lblType for the termination in force: an action after which the session goes on says it in one
// sentence with its day and time ("HaltBox will suspend the computer on %1 at %2.").
QString warningTypeText(const ActiveTerminationRecord& active, const QLocale& locale);
// The programs that hold off a shutdown or sleep, for the warning: "Programs that may lose work:"
// and one line per program ("who: why"); empty when none.
QString inhibitorsText(const QList<InhibitorInfo>& inhibitors);
QString warningTerminationText(const ActiveTerminationRecord& active,
                               const QLocale& locale = QLocale()); // lblTermination
// The whole sentence on one line, as the notification says it.
QString warningSentence(const ActiveTerminationRecord& active, const QLocale& locale = QLocale());
QString warningMessageText(const WarningMessageRecord& warning); // txtMessage
QString warningCloseText(int seconds);                           // lblClose
// lblInfo, the fixed advice: its source text, and the text in the user's language.
inline constexpr char kWarningInfoText[] = QT_TRANSLATE_NOOP(
    "haltbox::DisplayTexts",
    "It is strongly recommended that you prepare in advance for Termination to avoid losing unsaved data "
    "in any currently running applications.");
QString warningInfoText();

// The warning as a desktop notification: the dialog's title, and its texts as the body (how and
// when, the advice, then the custom message when there is one), one to a line.
QString warningNotificationSummary();
QString warningNotificationBody(const ActiveTerminationRecord& active, const QLocale& locale = QLocale());

// Closing the main window.
QString quitWhileActivatedText();
QString quitQuestion();

// Help: the file looked for in the program's directory and the two messages.
QString helpFileName();
// The directory with "/" at its end (added only when missing).
QString helpDirectory(const QString& programDirectory);
QString helpMissingText(const QString& directoryWithSlash);
QString helpOpenFailedText();

} // namespace haltbox
