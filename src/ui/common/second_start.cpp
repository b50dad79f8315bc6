/*
 * Asks the running instance to show its window and always writes the resulting line to `errors`.
 * Only when that fails does it also show the line in a warning box and return 1.
 */
#include "ui/common/second_start.h"

#include "platform/prompts.h"
#include "platform/session_instance.h"
#include "platform/termination_signals.h"
#include "settings/program_info.h"
#include "ui/common/window_helpers.h"

#include <optional>

namespace haltbox {

int answerSecondStart(SessionInstance& instance, Prompts& prompts, TerminationSignals* signals,
                      std::FILE* errors)
{
    const std::optional<SessionInstance::ShowFailure> failure = instance.showRunning();
    const QString line = alreadyRunningLine(failure);
    std::fputs(line.toLocal8Bit().constData(), errors);
    std::fflush(errors);
    // An empty optional means the running program showed its window.
    if (!failure)
        return 0;
    // The stack object bounds the connection to the time the message is shown; it is disconnected
    // when the function returns.
    QObject listening;
    if (signals != nullptr)
        QObject::connect(signals, &TerminationSignals::terminationRequested, &listening,
                         [] { closeShownWindows(); });
    prompts.exclamation(line.trimmed());
    return 1;
}

} // namespace haltbox
