#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace haltbox {

// A user of the system as the group policies see it: the name and the Unix groups, the user's
// primary group included.
struct UserGroupsEntry
{
    QString name;
    QStringList groups;
};

// The users and groups of the system (the password and group databases), behind an interface so
// that tests can give users and groups without touching the machine.
class UserGroups
{
public:
    virtual ~UserGroups() = default;
    // The user of this id, or nothing when the system knows no such user.
    virtual std::optional<UserGroupsEntry> user(unsigned uid) const = 0;
};

// The system's own databases (getpwuid_r, getgrouplist, getgrgid_r).
const UserGroups& systemUserGroups();

// The id of the user this process runs as.
unsigned currentUserId();

} // namespace haltbox
