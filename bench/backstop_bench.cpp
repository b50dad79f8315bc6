// How long the backstop takes to decide, for a machine with many sessions and a policy with many
// group keys: planBackstop() alone (no bus), the median of several runs.
//   cmake --build build --target haltbox_backstop_bench && build/haltbox_backstop_bench 200 20 9
#include "haltbox-enforce/backstop.h"
#include "settings/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace haltbox;

namespace {

// Each uid gets a user named "u<uid>" in two groups, g(uid % groups) and g((uid / 2) % groups).
// With 20 groups, uid 1003 is in g3 and g1 (501 % 20 = 1). When both indexes match, as for uid 0,
// the same group is listed twice.
class ManyUsers final : public UserGroups
{
public:
    explicit ManyUsers(int groups) : m_groups(groups) {}
    std::optional<UserGroupsEntry> user(unsigned uid) const override
    {
        // Each user in two of the groups.
        return UserGroupsEntry{
            QStringLiteral("u%1").arg(uid),
            {QStringLiteral("g%1").arg(uid % m_groups), QStringLiteral("g%1").arg((uid / 2) % m_groups)}};
    }

private:
    int m_groups;
};

RegValue text(const QString& name, const QString& data)
{
    return SettingsStore::textValue(name, data);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The arguments are the session count, the group-key count and the run count, with defaults
    // 200, 20 and 9.
    const int sessionCount = args.size() > 1 ? args.at(1).toInt() : 200;
    const int groupCount = args.size() > 2 ? args.at(2).toInt() : 20;
    const int runs = args.size() > 3 ? args.at(3).toInt() : 9;

    PolicyKeys policy;
    for (const auto& [name, data] : {std::pair{"susuact", "1"},
                                     {"sttexa", "1"},
                                     {"stthou", "17"},
                                     {"sttmin", "30"},
                                     {"sttsec", "0"},
                                     {"stdusd", "0"},
                                     {"stdwkd", "8"},
                                     {"stbckm", "2"}})
        policy.everyone.push_back(text(QString::fromLatin1(name), QString::fromLatin1(data)));
    // Each group gets one key, sttmin set to g % 60. Groups 0 to 19 get 0 to 19, and past 60
    // groups the values repeat.
    for (int g = 0; g < groupCount; ++g)
        policy.groups.push_back(
            {QStringLiteral("g%1").arg(g), {text(QStringLiteral("sttmin"), QString::number(g % 60))}});
    const QDateTime start(QDate(2026, 12, 14), QTime(8, 0));
    std::vector<LoginSession> sessions;
    // The sessions share the name "u" and the 08:00 start, but each has its own id "c<s>" and uid
    // 1000 + s. Through ManyUsers that spreads them over the groups: session 3 has uid 1003.
    for (int s = 0; s < sessionCount; ++s)
        sessions.push_back({QStringLiteral("c%1").arg(s), 1000u + static_cast<unsigned>(s),
                            QStringLiteral("u"), QStringLiteral("user"), start});
    const ManyUsers users(groupCount);
    // The moment is fixed, so every run decides on the same inputs.
    const QDateTime now(QDate(2026, 12, 14), QTime(17, 35));

    std::vector<qint64> times;
    qsizetype ended = 0;
    // Only planBackstop is timed. ended keeps the last run's count of sessions to terminate.
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        const BackstopPlan plan = planBackstop(policy, sessions, users, now);
        times.push_back(timer.nsecsElapsed());
        ended = plan.terminate.size();
    }
    // After sorting, index size / 2 is the median: the fifth of 9 runs, or the upper middle one
    // for an even count. Dividing nanoseconds by 1e6 gives milliseconds.
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << sessionCount << " sessions, " << groupCount << " group keys: median "
                        << static_cast<double>(times.at(times.size() / 2)) / 1e6 << " ms per decision ("
                        << ended << " sessions due)\n";
    return 0;
}
