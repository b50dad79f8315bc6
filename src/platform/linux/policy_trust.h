#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace haltbox {

// What the trust rule looks at of one path (without following a link at it).
struct PathStatus
{
    bool exists = false;
    bool isLink = false;
    unsigned owner = 0;
    unsigned mode = 0; // st_mode
};

// Why a file whose path is chain[0], inside the folders chain[1], chain[2], ... (outermost last),
// may not be trusted: a part of it that is a link, belongs to a user not in `trustedOwners`, or can
// be written by its group or by others. Nothing when every part passes.
std::optional<QString> untrustedReason(const QStringList& chain,
                                       const std::function<PathStatus(const QString&)>& statusOf,
                                       const QList<unsigned>& trustedOwners);

// The file and the folders above it, outermost last ("/" included): the chain untrustedReason
// checks. With `stopAt`, the chain ends with that folder.
QStringList pathChain(const QString& file, const QString& stopAt = QString());

} // namespace haltbox
