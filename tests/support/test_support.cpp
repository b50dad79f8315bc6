#include "support/test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace haltbox::test {

bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds deadline)
{
    QDeadlineTimer timer(deadline);
    while (!pred()) {
        if (timer.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace haltbox::test
