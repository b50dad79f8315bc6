// The wall-clock alarms on the machine's real clock: the Linux timerfd alarm and the portable one
// made of a timer, held to the same rules.
#include "platform/clock.h"
#include "platform/linux/timerfd_alarm.h"
#include "platform/timer_alarm.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace haltbox;
using namespace haltbox::test;

namespace {

class AlarmMaker
{
public:
    virtual ~AlarmMaker() = default;
    virtual std::unique_ptr<WallClockAlarm> make() = 0;
};

template <typename Alarm> class Maker;

template <> class Maker<TimerfdAlarm> final : public AlarmMaker
{
public:
    std::unique_ptr<WallClockAlarm> make() override
    {
        auto alarm = std::make_unique<TimerfdAlarm>();
        EXPECT_TRUE(alarm->isValid());
        return alarm;
    }
};

template <> class Maker<TimerAlarm> final : public AlarmMaker
{
public:
    std::unique_ptr<WallClockAlarm> make() override { return std::make_unique<TimerAlarm>(m_clock); }

private:
    SystemClock m_clock;
};

// One alarm and what it did: the wall-clock time of each ring.
struct Watched
{
    std::unique_ptr<WallClockAlarm> alarm;
    QList<QDateTime> rings;
};

template <typename Alarm> class WallClockAlarms : public ::testing::Test
{
protected:
    std::unique_ptr<Watched> watched()
    {
        auto w = std::make_unique<Watched>();
        w->alarm = m_maker.make();
        Watched* raw = w.get();
        QObject::connect(raw->alarm.get(), &WallClockAlarm::rang, raw->alarm.get(),
                         [raw] { raw->rings.append(QDateTime::currentDateTime()); });
        return w;
    }

private:
    Maker<Alarm> m_maker;
};

using Alarms = ::testing::Types<TimerfdAlarm, TimerAlarm>;
TYPED_TEST_SUITE(WallClockAlarms, Alarms);

} // namespace

TYPED_TEST(WallClockAlarms, RingOnceNeverBeforeTheirMoment)
{
    auto a = this->watched();
    const QDateTime moment = QDateTime::currentDateTime().addMSecs(120);
    a->alarm->arm(moment);
    ASSERT_TRUE(waitFor([&] { return !a->rings.isEmpty(); }));
    EXPECT_GE(a->rings.first(), moment);

    // A passed moment rings at once; a later arming replaces an earlier one.
    auto b = this->watched();
    b->alarm->arm(QDateTime::currentDateTime().addSecs(-3600));
    auto c = this->watched();
    c->alarm->arm(QDateTime::currentDateTime().addMSecs(50));
    const QDateTime replaced = QDateTime::currentDateTime().addMSecs(250);
    c->alarm->arm(replaced);
    // A disarmed alarm stays silent, seen by the time a later one has rung.
    auto d = this->watched();
    d->alarm->arm(QDateTime::currentDateTime().addMSecs(60));
    d->alarm->disarm();
    auto last = this->watched();
    last->alarm->arm(replaced.addMSecs(100));
    ASSERT_TRUE(waitFor([&] { return !last->rings.isEmpty(); }));
    EXPECT_EQ(b->rings.size(), 1);
    ASSERT_EQ(c->rings.size(), 1);
    EXPECT_GE(c->rings.first(), replaced);
    EXPECT_TRUE(d->rings.isEmpty());
    EXPECT_EQ(a->rings.size(), 1);
}
