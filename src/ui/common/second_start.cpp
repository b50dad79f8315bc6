#include "ui/common/second_start.h"

#include "platform/prompts.h"
#include "platform/session_instance.h"
#include "startup/program_info.h"

#include <optional>

namespace haltbox {

int answerSecondStart(SessionInstance& instance, Prompts& prompts, std::FILE* errors)
{
    const std::optional<QString> failure = instance.showRunning();
    const QString line = alreadyRunningLine(failure);
    std::fputs(line.toLocal8Bit().constData(), errors);
    std::fflush(errors);
    if (!failure)
        return 0;
    prompts.exclamation(line.trimmed());
    return 1;
}

} // namespace haltbox
