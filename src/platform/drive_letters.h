#pragma once

#include "platform/registry_backend.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>

namespace haltbox {

// Where the drive letters are kept: one value per drive under this key of the current user, named
// by the drive's own identity and holding its letter.
inline const QString kDriveLettersPath = QStringLiteral("Software\\Morvane\\HaltBox\\Drives");

// The letters given to drives so far, by drive identity.
QMap<QString, QChar> readDriveLetters(RegistryBackend& store);

// Gives each drive of `ids` (in the order they should take letters) its kept letter, and each new
// drive the first letter from A to Z that no drive has, kept or new. A drive keeps its letter while
// it is away, so that it finds it again. Returns the letters of `ids`; a drive left without a free
// letter is not in the result. The new letters are written to the store.
QMap<QString, QChar> assignDriveLetters(const QList<QString>& ids, RegistryBackend& store);

} // namespace haltbox
