#pragma once

#include "startup/settings.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace haltbox {

// The texts that the main window and the warning dialog show about the Automatic Termination in
// force. Dates and times follow the user's formats; weekday names are always English.

// Main window, activated view.
QString whoText(const ActiveTerminationRecord& active);          // lblWho
QString deactivationText(const ActiveTerminationRecord& active); // lblDeac
QString terminationText(const ActiveTerminationRecord& active,
                        const QLocale& locale = QLocale::system()); // lblTermination

// State line of the main window (lblAT).
QString stateText(bool activated);

// Tray tips.
QString trayTip(bool activated);

// The clock of the main window: the weekday, a blank, the date with time.
QString currentTimeText(const QDateTime& now, const QLocale& locale = QLocale::system());

// Warning dialog.
QString warningTypeText(const TerminationTypeRecord& type); // lblType
QString warningTerminationText(const ActiveTerminationRecord& active,
                               const QLocale& locale = QLocale::system()); // lblTermination
QString warningMessageText(const WarningMessageRecord& warning);           // txtMessage
QString warningCloseText(int seconds);                                     // lblClose
// lblInfo, the fixed advice.
inline constexpr char kWarningInfoText[] =
    "It is strongly recommended that you prepare in advance for Termination to avoid losing unsaved data "
    "in any currently running applications.";

// The warning as a desktop notification: the dialog's title, and its texts as the body (how and
// when, the advice, then the custom message when there is one), one to a line.
QString warningNotificationSummary();
QString warningNotificationBody(const ActiveTerminationRecord& active,
                                const QLocale& locale = QLocale::system());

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
