#pragma once

#include "settings/settings.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace haltbox {

// One of the six "HaltBox Now" commands of the main menu and the tray menu.
struct HaltBoxNowCommand
{
    QString item; // the menus' item, e.g. mnuHBNFReboot
    bool forced = false;
    QString caption; // "&Reboot"
    QString question;
    std::int32_t flags = 0; // the exit flags it requests
};

// Every action in the menus' order (reboot, log off, shut down), plain; then the same forced.
const std::vector<HaltBoxNowCommand>& haltBoxNowCommands();

// Whether a command asks its question first: the plain ones follow ConfirmOptions.HaltBoxNow, the
// forced ones ConfirmOptions.ForceHaltBoxNow.
bool haltBoxNowNeedsConfirmation(const HaltBoxNowCommand& command, const ConfirmOptionsRecord& confirm);

// The question of Double Click Termination for a termination type.
QString doubleClickQuestion(const TerminationTypeRecord& type);

} // namespace haltbox
