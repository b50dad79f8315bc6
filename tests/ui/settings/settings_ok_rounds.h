#pragma once

// The rounds of Advanced Settings that the killed-OK test cycles through: each round's start-up
// options, confirmations and (when it activates at start-up) start-up termination settings. Shared by
// the test and the program that it kills.
#include "settings/settings.h"

#include <QDate>

#include <array>
#include <optional>

namespace haltbox::test {

struct OkRound
{
    StartupOptionsRecord options;
    ConfirmOptionsRecord confirm;
    std::optional<StartupTerminationSettingsRecord> startup;
};

// Four rounds, each OK going from one to the next: start with the session and activate at start-up
// (a date and a time) -> nothing -> the tray icon only -> activate at start-up (a weekday, some minutes
// after start-up) -> the first again. Every step changes the start-up entry and the confirmations.
inline std::array<OkRound, 4> okRounds(const QDate& today)
{
    const auto year = static_cast<std::int16_t>(today.year() + 1);
    StartupTerminationSettingsRecord byDate;
    byDate.Countdown = true;
    byDate.Deactivation = false;
    byDate.Name = {true, QStringLiteral("Round by date")};
    byDate.Folders = {true, {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}};
    byDate.UseDate = true;
    byDate.Day = 15;
    byDate.Month = 12;
    byDate.Year = year;
    byDate.ExactTime = true;
    byDate.Hour = 22;
    byDate.Minute = 0;
    byDate.Second = 0;
    byDate.TerminationType = {false, 0};
    byDate.WarningMessage = {true, 5, true, QStringLiteral("Save your work.")};

    StartupTerminationSettingsRecord byWeekday;
    byWeekday.Countdown = false;
    byWeekday.Deactivation = true;
    byWeekday.Name = {false, QStringLiteral("Round by weekday")};
    byWeekday.UseDate = false;
    byWeekday.Weekday = 3;
    byWeekday.ExactTime = false;
    byWeekday.MinutesAfter = 45;
    byWeekday.TerminationType = {true, 1};
    byWeekday.WarningMessage = {false, 7, false, QString()};

    const ConfirmOptionsRecord none{false, false, false, false, false, false, false};
    const ConfirmOptionsRecord all{true, true, true, true, true, true, true};
    const ConfirmOptionsRecord some{true, false, true, false, true, false, true};
    const ConfirmOptionsRecord others{false, true, false, true, false, true, false};
    return {{
        {{true, true, true}, none, byDate},
        {{false, false, false}, all, std::nullopt},
        {{true, false, false}, some, std::nullopt},
        {{true, true, true}, others, byWeekday},
    }};
}

} // namespace haltbox::test
