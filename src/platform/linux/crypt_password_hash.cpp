/*
 * Checks passwords against crypt(3) hashes with libxcrypt. isPasswordHash accepts only Latin-1
 * text that starts with one of the listed prefixes and that crypt_checksalt judges usable.
 * passwordMatchesHash hashes the password with the whole hash as its setting and compares the two
 * results in constant time.
 */
#include "platform/password_hash.h"

#include <QByteArray>

#include <crypt.h>

#include <array>
#include <cstring>
#include <memory>

namespace haltbox {

namespace {

// Only hashes that begin with one of these prefixes are accepted.
constexpr std::array<const char*, 5> kSlowHashPrefixes = {"$y$", "$gy$", "$7$", "$6$", "$5$"};

bool hasSlowHashPrefix(const QByteArray& hash)
{
    for (const char* prefix : kSlowHashPrefixes) {
        if (hash.startsWith(prefix))
            return true;
    }
    return false;
}

// Compares without stopping at the first difference, so that the time taken tells nothing.
bool sameBytes(const char* a, const QByteArray& b)
{
    // Unequal lengths return at once; only equal-length texts are compared without early exit.
    const std::size_t length = std::strlen(a);
    if (length != static_cast<std::size_t>(b.size()))
        return false;
    // Each differing bit stays set in difference, so one mismatch anywhere gives false.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < length; ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[static_cast<qsizetype>(i)]);
    return difference == 0;
}

} // namespace

bool isPasswordHash(const QString& text)
{
    const QByteArray hash = text.toLatin1();
    // The round trip fails for any character outside Latin-1, because toLatin1 replaces it.
    if (QString::fromLatin1(hash) != text || !hasSlowHashPrefix(hash))
        return false;
    // The system's own judgement of the hash's settings; a hash it cannot check is no hash here.
    const int checked = crypt_checksalt(hash.constData());
    // Too-cheap and legacy settings are still checked, so older stored hashes keep working.
    return checked == CRYPT_SALT_OK || checked == CRYPT_SALT_METHOD_LEGACY || checked == CRYPT_SALT_TOO_CHEAP;
}

bool passwordMatchesHash(const QString& password, const QString& hash)
{
    if (!isPasswordHash(hash))
        return false;
    const QByteArray setting = hash.toLatin1();
    QByteArray phrase = password.toUtf8();
    // crypt_data is large, so it lives on the heap rather than the stack.
    auto data = std::make_unique<crypt_data>();
    const char* made = crypt_r(phrase.constData(), setting.constData(), data.get());
    // crypt_r can return a string beginning with '*' instead of a hash on failure, and that must
    // never match.
    const bool matches = made != nullptr && made[0] != '*' && sameBytes(made, setting);
    // Wipes the password bytes and crypt's work area before returning.
    phrase.fill('\0');
    std::memset(data.get(), 0, sizeof(crypt_data));
    return matches;
}

} // namespace haltbox
