#pragma once

#include "platform/drives.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace haltbox::test {

// The drive service as a test scripts it: when the list and each ejection answer (at once, a little
// later as the real service does, or when the test says), which drives are listed and which letters
// are refused. Records the letters asked to eject.
class FakeDrives final : public DriveService
{
public:
    enum class Reply {
        Now,   // before the call returns
        Later, // after `delay`, on the caller's context
        Held,  // when the test calls answerList()/failList() or answerEjection()
    };

    explicit FakeDrives(Reply list = Reply::Later, Reply eject = Reply::Now)
        : listReply(list), ejectReply(eject)
    {
    }

    void listDrives(QObject* context,
                    std::function<void(const std::optional<QList<DriveEntry>>&)> done) override
    {
        switch (listReply) {
        case Reply::Now:
            done(listed);
            break;
        case Reply::Later:
            QTimer::singleShot(delay, context, [this, done] { done(listed); });
            break;
        case Reply::Held:
            m_listContext = context;
            m_listDone = std::move(done);
            break;
        }
    }

    void ejectDrive(QChar letter, QObject* context, std::function<void(bool, const QString&)> done) override
    {
        requested << letter;
        const bool refused = refuse.contains(letter, Qt::CaseInsensitive);
        auto reply = [done = std::move(done), refused] {
            done(!refused, refused ? QStringLiteral("refused") : QString());
        };
        switch (ejectReply) {
        case Reply::Now:
            reply();
            break;
        case Reply::Later:
            ejecting = true;
            QTimer::singleShot(delay, context, [this, reply] {
                ejecting = false;
                reply();
            });
            break;
        case Reply::Held:
            m_ejection = reply;
            break;
        }
    }

    // A held list: the service answers with `drives`, or is missing or did not answer.
    void answerList(const QList<DriveEntry>& drives)
    {
        if (m_listContext && m_listDone)
            m_listDone(drives);
    }
    void failList()
    {
        if (m_listContext && m_listDone)
            m_listDone(std::nullopt);
    }
    // A held ejection answers.
    void answerEjection()
    {
        if (auto reply = std::exchange(m_ejection, {}))
            reply();
    }

    Reply listReply = Reply::Later;
    Reply ejectReply = Reply::Now;
    std::chrono::milliseconds delay{30};
    QList<DriveEntry> listed;
    QString refuse;         // letters whose ejection fails
    QList<QChar> requested; // the letters asked to eject, in order
    bool ejecting = false;  // a Later ejection has not answered yet

private:
    QPointer<QObject> m_listContext;
    std::function<void(const std::optional<QList<DriveEntry>>&)> m_listDone;
    std::function<void()> m_ejection;
};

} // namespace haltbox::test
