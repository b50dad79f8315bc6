/*
 * Turns the active termination record into a desktop Notice and shows it, with an optional snooze
 * action. When a dialog is given, it also ties a normal-urgency update of the same notice to that
 * dialog's countdownEnded signal.
 */
#include "ui/actions/warning_notification.h"

#include "engine/display_texts.h"
#include "platform/desktop_id.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/program_icon.h"

#include <QCoreApplication>

namespace haltbox {

namespace {
constexpr int kImageSize = 64;
}

Notice warningNotice(const ActiveTerminationRecord& active, const QLocale& locale)
{
    Notice notice;
    notice.summary = warningNotificationSummary();
    notice.body = warningNotificationBody(active, locale);
    notice.urgency = Notice::Urgency::Critical;
    notice.iconName = desktopEntryId();
    notice.image = programIconImage(kImageSize);
    return notice;
}

void notifyWarning(DesktopNotifications* notifications, WarningDialog* dialog,
                   const ActiveTerminationRecord& active, bool urgent, int snoozeMinutes)
{
    if (notifications == nullptr)
        return;
    // Built with the default locale, because this function takes no locale.
    Notice notice = warningNotice(active);
    if (!urgent)
        notice.urgency = Notice::Urgency::Normal;
    if (snoozeMinutes > 0)
        notice.actions.append(
            {QString::fromLatin1(kSnoozeAction),
             QCoreApplication::translate("haltbox::WarningDialog", "Snooze %1 min").arg(snoozeMinutes)});
    notifications->show(notice);
    // Without a dialog there is no countdown to follow, and the notice keeps its urgency.
    if (dialog == nullptr)
        return;
    notice.urgency = Notice::Urgency::Normal;
    // The lambda captures a copy of the notice after its urgency is lowered, so the update resends
    // the same texts and actions. Because the dialog is the context object, the connection ends
    // when the dialog is destroyed.
    QObject::connect(dialog, &WarningDialog::countdownEnded, dialog,
                     [notifications, notice] { notifications->update(notice); });
}

} // namespace haltbox
