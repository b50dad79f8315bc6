#include "ui/actions/warning_notification.h"

#include "engine/display_texts.h"
#include "platform/desktop_id.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/program_icon.h"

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
                   const ActiveTerminationRecord& active)
{
    if (notifications == nullptr)
        return;
    Notice notice = warningNotice(active);
    notifications->show(notice);
    if (dialog == nullptr)
        return;
    notice.urgency = Notice::Urgency::Normal;
    QObject::connect(dialog, &WarningDialog::countdownEnded, dialog,
                     [notifications, notice] { notifications->update(notice); });
}

} // namespace haltbox
