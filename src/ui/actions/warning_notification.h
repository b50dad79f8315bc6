#pragma once

#include "platform/notifications.h"
#include "settings/settings.h"

#include <QLocale>

namespace haltbox {

class WarningDialog;

// The warning as a desktop notification: "HaltBox - WARNING", the dialog's texts, critical, with
// the program's icon.
Notice warningNotice(const ActiveTerminationRecord& active, const QLocale& locale = QLocale());

// Shows the warning as a desktop notification beside the warning dialog `dialog`, just opened.
// When the dialog's countdown runs out, the notification is replaced by the same warning at normal
// urgency: it no longer asks for attention, and stays with the desktop's other notifications. Does
// nothing when `notifications` is null.
// `urgent`: critical (the last stage of the warning); otherwise normal urgency from the start.
// `snoozeMinutes` above 0 adds the action "snooze" ("Snooze N min") where the desktop shows actions.
// `dialog` may be null (a later stage of a warning whose dialog is open already).
void notifyWarning(DesktopNotifications* notifications, WarningDialog* dialog,
                   const ActiveTerminationRecord& active, bool urgent = true, int snoozeMinutes = 0);

// The key of the notification's snooze action.
inline constexpr char kSnoozeAction[] = "snooze";

} // namespace haltbox
