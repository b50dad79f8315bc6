#pragma once

#include "platform/termination_types.h"
#include "settings/settings.h"

#include <QString>

namespace haltbox::test {

// A forced shutdown on Monday 15 June 2026 at 23:59:59, warned five minutes before with a custom
// message: the record a warning window is opened on.
inline ActiveTerminationRecord warnedShutdown()
{
    ActiveTerminationRecord a;
    a.Year = 2026;
    a.Month = 6;
    a.Day = 15;
    a.Hour = 23;
    a.Minute = 59;
    a.Second = 59;
    a.TerminationType = {true, kTypeShutdown};
    a.WarningMessage = {true, 5, true, QStringLiteral("Save your work now.")};
    return a;
}

} // namespace haltbox::test
