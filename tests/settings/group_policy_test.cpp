// Policies per Unix group: a group key's value overrides the value for everyone, the first group
// key in the file that sets a value wins, and the policy in force is named.
#include "support/memory_registry.h"

#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/system_layer.h"
#include "support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

const QByteArray kEveryone = "[HKLM\\Software\\Policies\\Morvane\\HaltBox]\n"
                             "\"sttype\"=\"0\"\n\"swmsmi\"=\"5\"\n";
const QByteArray kStudents = "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Groups\\students]\n"
                             "\"sttype\"=\"1\"\n\"stthou\"=\"17\"\n";
const QByteArray kStaff = "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Groups\\staff]\n"
                          "\"sttype\"=\"2\"\n";
// A key below a group's key, and a key beside Groups: no part of any policy.
const QByteArray kOthers = "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Groups\\staff\\deeper]\n"
                           "\"sttype\"=\"1\"\n"
                           "[HKLM\\Software\\Policies\\Morvane\\HaltBox\\Other]\n\"swmsmi\"=\"9\"\n";

struct Case
{
    const char* what;
    bool studentsFirst; // the order of the two group keys in the file
    QStringList userGroups;
    const char* type;    // sttype in force
    const char* hour;    // stthou in force; nullptr: not set
    const char* warning; // swmsmi in force
    const char* policy;  // the policy in force, as --status names it
};

const Case kCases[] = {
    {"in no group with a key: the policy for everyone",
     true,
     {QStringLiteral("users")},
     "0",
     nullptr,
     "5",
     "everyone"},
    {"one group: its values over everyone's",
     true,
     {QStringLiteral("users"), QStringLiteral("students")},
     "1",
     "17",
     "5",
     "students"},
    {"the other group alone", true, {QStringLiteral("staff")}, "2", nullptr, "5", "staff"},
    {"two groups, students' key first: students' type",
     true,
     {QStringLiteral("staff"), QStringLiteral("students")},
     "1",
     "17",
     "5",
     "students"},
    {"two groups, staff's key first: staff's type, students' hour",
     false,
     {QStringLiteral("students"), QStringLiteral("staff")},
     "2",
     "17",
     "5",
     "staff,students"},
    {"group names are matched as the system spells them",
     true,
     {QStringLiteral("Students")},
     "0",
     nullptr,
     "5",
     "everyone"},
};

QString valueOf(const std::vector<RegValue>& values, const char* name)
{
    for (const RegValue& v : values) {
        if (v.name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return SettingsStore::textOf(v).value_or(QStringLiteral("<not text>"));
    }
    return QStringLiteral("<none>");
}

QByteArray policyFile(bool studentsFirst)
{
    return "REGEDIT4\n" + kEveryone + (studentsFirst ? kStudents + kStaff : kStaff + kStudents) + kOthers;
}

} // namespace

TEST(GroupPolicies, AGroupsValueOverridesEveryonesAndTheFirstKeyInTheFileWins)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        QString error;
        std::vector<GroupPolicy> groups;
        const auto everyone =
            readSystemSettings(policyFile(c.studentsFirst), kPolicySettingsPath, &error, &groups);
        ASSERT_TRUE(everyone.has_value()) << error.toStdString();
        ASSERT_EQ(groups.size(), 2u);
        const AppliedPolicy applied = applyGroupPolicies(*everyone, groups, c.userGroups);
        EXPECT_EQ(valueOf(applied.values, "sttype"), QLatin1StringView(c.type));
        EXPECT_EQ(valueOf(applied.values, "stthou"),
                  c.hour ? QString::fromLatin1(c.hour) : QStringLiteral("<none>"));
        EXPECT_EQ(valueOf(applied.values, "swmsmi"), QLatin1StringView(c.warning));
        EXPECT_EQ(appliedPolicyName(applied.groups), QLatin1StringView(c.policy));
    }
}

// The program's own load: the staged policy file, read for a user of these groups, fixes the
// group's values and names the groups; without a policy file the policy in force is "none".
TEST(GroupPolicies, TheLoadedSettingsFollowTheUsersGroups)
{
    QTemporaryDir dir(test::processTempDir() + QStringLiteral("/groups-XXXXXX"));
    test::StagedSystemFiles staged(dir.path());
    EXPECT_EQ(policyInForce(readSystemLayer({QStringLiteral("students")})), u"none");
    ASSERT_TRUE(staged.write(kPolicySettingsFile, policyFile(false)));
    for (const auto& [groups, type, name] :
         {std::tuple{QStringList{QStringLiteral("users")}, 0, "everyone"},
          std::tuple{QStringList{QStringLiteral("students")}, 1, "students"},
          std::tuple{QStringList{QStringLiteral("students"), QStringLiteral("staff")}, 2,
                     "staff,students"}}) {
        SCOPED_TRACE(name);
        test::MemoryRegistry store;
        SettingsStore reg(store);
        reg.setSystemLayer(readSystemLayer(groups));
        EXPECT_TRUE(reg.systemLayer().notices.isEmpty())
            << reg.systemLayer().notices.join(u'\n').toStdString();
        EXPECT_EQ(policyInForce(reg.systemLayer()), QLatin1StringView(name));
        test::FakeClock clock;
        SettingsLoadReport load;
        const StoredSettings s = loadSettings(reg, clock, &load);
        EXPECT_EQ(s.StartupTerminationSettings.TerminationType.Type, type);
        EXPECT_TRUE(load.isFixed(u"sttype"));
    }
}
