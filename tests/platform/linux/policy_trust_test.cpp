// The trust rule of the policy file: the file and every folder above it belong to root and can be
// written by nobody else, and none of them is a link.
#include "platform/linux/policy_trust.h"

#include <QHash>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace haltbox;

namespace {

// pathChain lists the path itself first, then each parent folder in turn, ending at "/"; a
// six-part path such as this one gives six entries.
TEST(PolicyTrust, TheChainRunsFromTheFileToTheRootOrTheStop)
{
    EXPECT_EQ(pathChain(QStringLiteral("/etc/xdg/Morvane/HaltBox/policies.reg")),
              QStringList({QStringLiteral("/etc/xdg/Morvane/HaltBox/policies.reg"),
                           QStringLiteral("/etc/xdg/Morvane/HaltBox"), QStringLiteral("/etc/xdg/Morvane"),
                           QStringLiteral("/etc/xdg"), QStringLiteral("/etc"), QStringLiteral("/")}));
    // With a second argument the chain ends at that folder, which is included: here only the file
    // and "/tmp/t/policy" remain.
    EXPECT_EQ(pathChain(QStringLiteral("/tmp/t/policy/policies.reg"), QStringLiteral("/tmp/t/policy")),
              QStringList({QStringLiteral("/tmp/t/policy/policies.reg"), QStringLiteral("/tmp/t/policy")}));
}

TEST(PolicyTrust, EveryPartMustBelongToRootAndBeWritableByNobodyElse)
{
    const QString file = QStringLiteral("/etc/xdg/Morvane/HaltBox/policies.reg");
    const QStringList chain = pathChain(file);
    struct Case
    {
        const char* what;
        const char* path; // the part that differs from a sound system folder
        PathStatus status;
        const char* reason; // nothing: trusted
    };
    const PathStatus rootFile{true, false, 0, S_IFREG | 0644};
    // 0664 fails through its group's write bit; 01777 fails despite the sticky bit, since others
    // can still write to the folder.
    const Case cases[] = {
        {"sound", "/etc", {true, false, 0, S_IFDIR | 0755}, nullptr},
        {"file of a user",
         "/etc/xdg/Morvane/HaltBox/policies.reg",
         {true, false, 1000, S_IFREG | 0644},
         "/etc/xdg/Morvane/HaltBox/policies.reg does not belong to root"},
        {"folder of a user",
         "/etc/xdg/Morvane",
         {true, false, 1000, S_IFDIR | 0755},
         "/etc/xdg/Morvane does not belong to root"},
        {"file writable by its group",
         "/etc/xdg/Morvane/HaltBox/policies.reg",
         {true, false, 0, S_IFREG | 0664},
         "/etc/xdg/Morvane/HaltBox/policies.reg can be written by users other than root"},
        {"folder writable by all",
         "/etc/xdg",
         {true, false, 0, S_IFDIR | 01777},
         "/etc/xdg can be written by users other than root"},
        {"a link on the way", "/etc/xdg", {true, true, 0, S_IFLNK | 0777}, "/etc/xdg is a symbolic link"},
        {"a part that cannot be examined",
         "/etc/xdg/Morvane/HaltBox",
         {},
         "/etc/xdg/Morvane/HaltBox cannot be examined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands in for examining the file system, so each case differs from a sound chain in
        // exactly one part: the case's path gets the case's status, the file gets rootFile, and
        // every other part gets a root-owned 0755 folder.
        const auto statusOf = [&](const QString& path) {
            if (path == QLatin1StringView(c.path))
                return c.status;
            return path == file ? rootFile : PathStatus{true, false, 0, S_IFDIR | 0755};
        };
        // An empty result means every part passes; otherwise the reason text names the one part
        // the case altered, so the expected strings match it exactly.
        const std::optional<QString> why = untrustedReason(chain, statusOf, {0});
        if (c.reason == nullptr)
            EXPECT_EQ(why, std::nullopt);
        else
            EXPECT_EQ(why, QString::fromUtf8(c.reason));
    }
}

} // namespace
