#pragma once

#include <QString>

namespace haltbox {

// Passwords that an administrator sets by policy are given only as a salted slow hash in the
// system's crypt(3) format (yescrypt "$y$", gost-yescrypt "$gy$", scrypt "$7$", sha512-crypt "$6$",
// sha256-crypt "$5$"), never in a form from which the password can be read back.

// Whether the text has the form of such a hash, and the system can check passwords against it.
bool isPasswordHash(const QString& text);

// Whether the password is the one the hash was made from. False for a text that is no such hash.
bool passwordMatchesHash(const QString& password, const QString& hash);

} // namespace haltbox
