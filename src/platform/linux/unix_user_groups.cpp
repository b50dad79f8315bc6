/*
 * Looks up a user's name and the names of all the groups they belong to, through the reentrant
 * getpwuid_r, getgrgid_r and getgrouplist calls, whose buffers withBuffer grows. systemUserGroups
 * hands out one shared instance.
 */
#include "platform/user_groups.h"

#include <QString>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace haltbox {

namespace {

// A buffer for the reentrant database calls: grown while the call says it is too small.
template <typename Call> bool withBuffer(Call&& call)
{
    // The buffer starts at the size the system suggests, or 4096 bytes, and doubles on each ERANGE
    // for up to eight tries: from 4096 the largest size tried is 524288, and then the call counts
    // as failed.
    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(hint > 0 ? hint : 4096));
    for (int tries = 0; tries < 8; ++tries) {
        const int rc = call(buffer.data(), buffer.size());
        if (rc != ERANGE)
            return rc == 0;
        buffer.resize(buffer.size() * 2);
    }
    return false;
}

QString groupName(gid_t gid)
{
    QString name;
    withBuffer([&](char* data, std::size_t size) {
        struct group entry
        {
        };
        struct group* found = nullptr;
        const int rc = ::getgrgid_r(gid, &entry, data, size, &found);
        if (rc == 0 && found != nullptr)
            name = QString::fromLocal8Bit(found->gr_name);
        return rc;
    });
    return name;
}

class SystemUserGroups final : public UserGroups
{
public:
    std::optional<UserGroupsEntry> user(unsigned uid) const override
    {
        QByteArray name;
        gid_t primary = 0;
        const bool known = withBuffer([&](char* data, std::size_t size) {
            struct passwd entry
            {
            };
            struct passwd* found = nullptr;
            const int rc = ::getpwuid_r(static_cast<uid_t>(uid), &entry, data, size, &found);
            // An unknown user becomes ENOENT, so withBuffer returns false instead of a success
            // with an empty name.
            if (rc == 0 && found == nullptr)
                return ENOENT;
            if (rc == 0) {
                name = QByteArray(found->pw_name);
                primary = found->pw_gid;
            }
            return rc;
        });
        if (!known)
            return std::nullopt;
        int count = 32;
        std::vector<gid_t> gids(static_cast<std::size_t>(count));
        // getgrouplist returns -1 when the list is too short and sets count to the size needed;
        // where count does not grow, the list is doubled so the loop still makes progress.
        while (::getgrouplist(name.constData(), primary, gids.data(), &count) < 0) {
            if (count <= static_cast<int>(gids.size()))
                count = static_cast<int>(gids.size()) * 2;
            gids.resize(static_cast<std::size_t>(count));
        }
        // The list is cut down to the number of entries actually filled in.
        gids.resize(static_cast<std::size_t>(count));
        UserGroupsEntry user;
        user.name = QString::fromLocal8Bit(name);
        for (const gid_t gid : gids) {
            const QString group = groupName(gid);
            // A group id with no name is skipped, and a name met twice is kept once.
            if (!group.isEmpty() && !user.groups.contains(group))
                user.groups.append(group);
        }
        return user;
    }
};

} // namespace

unsigned currentUserId()
{
    return static_cast<unsigned>(::getuid());
}

const UserGroups& systemUserGroups()
{
    static const SystemUserGroups groups;
    return groups;
}

} // namespace haltbox
