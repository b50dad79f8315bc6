/*
 * Turns a refused session-exit answer into an informational prompt; a blank reason gets a
 * translated fallback, and any other reason is shown as it stands.
 */
#include "engine/exit_windows.h"

#include "platform/prompts.h"
#include "platform/session_exit.h"

#include <QCoreApplication>

namespace haltbox {

QString exitRefusedText(const QString& reason)
{
    if (reason.trimmed().isEmpty())
        return QCoreApplication::translate("haltbox::ExitWindows",
                                           "HaltBox could not end the session: the request was refused.");
    return reason;
}

void reportSessionExit(Prompts& prompts, const SessionExitResult& result)
{
    if (!result.accepted)
        prompts.information(exitRefusedText(result.reason), nullptr);
}

} // namespace haltbox
