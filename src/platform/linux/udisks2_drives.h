#pragma once

#include "platform/drives.h"
#include "platform/registry_backend.h"

#include <QDBusConnection>

#include <chrono>

namespace haltbox {

// The drives of the machine as UDisks2 knows them (org.freedesktop.UDisks2 on the system bus).
// A drive is ejectable when its medium can be removed or ejected, or when the drive itself can be
// unplugged (Removable: a USB stick or hard disk); an internal disk is none of these. Each drive gets
// a letter that is kept in the settings store, so that it keeps it from run to run. Ejection
// unmounts the drive's mounted file systems, one after the other, then powers the drive off where it
// can be, else ejects its medium where it has one to eject; it stops at the first refusal. Every call is
// asynchronous, with a timeout, and asks for no authentication dialog: an unattended termination must not
// wait for one.
class Udisks2Drives final : public DriveService
{
public:
    Udisks2Drives(QDBusConnection systemBus, RegistryBackend& store,
                  std::chrono::milliseconds callTimeout = std::chrono::seconds(20));

    void listDrives(QObject* context,
                    std::function<void(const std::optional<QList<DriveEntry>>&)> done) override;
    void ejectDrive(QChar letter, QObject* context,
                    std::function<void(bool ok, const QString& reason)> done) override;

private:
    QDBusConnection m_bus;
    RegistryBackend& m_store;
    int m_timeoutMs;
};

} // namespace haltbox
