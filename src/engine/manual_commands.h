#pragma once

#include "startup/settings.h"

#include <QString>

#include <array>
#include <cstdint>

namespace haltbox {

// One of the six "HaltBox Now" commands of the main menu and the tray menu.
struct HaltBoxNowCommand
{
    QString item;     // the main menu's item, e.g. mnuHBNFReboot
    QString trayItem; // the tray menu's item of the same name
    bool forced = false;
    QString caption; // "&Reboot"
    QString question;
    std::int32_t flags = 0; // the exit flags it requests
};

// Reboot, log off, shut down; then the same three forced.
const std::array<HaltBoxNowCommand, 6>& haltBoxNowCommands();

// Whether a command asks its question first: the plain ones follow ConfirmOptions.HaltBoxNow, the
// forced ones ConfirmOptions.ForceHaltBoxNow.
bool haltBoxNowNeedsConfirmation(const HaltBoxNowCommand& command, const ConfirmOptionsRecord& confirm);

// The question of Double Click Termination for a termination type.
QString doubleClickQuestion(const TerminationTypeRecord& type);

} // namespace haltbox
