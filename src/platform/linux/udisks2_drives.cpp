/*
 * Lists and ejects drives through the UDisks2 service on the system bus. Each request first
 * fetches every managed object asynchronously; readState then keeps the objects with a Drive
 * interface, gives them letters through the settings store, and collects each drive's mounted file
 * systems. listDrives turns that state into entries for the user. ejectDrive finds the drive with
 * the wanted letter and hands it to an Ejection, which unmounts its file systems one call at a
 * time, then powers the drive off or ejects it. Every answer comes back through a callback tied to
 * a context object.
 */
#include "platform/linux/udisks2_drives.h"

#include "platform/drive_letters.h"
#include "platform/drive_list.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

const QString kService = u"org.freedesktop.UDisks2"_s;
const QString kRoot = u"/org/freedesktop/UDisks2"_s;
const QString kDriveInterface = u"org.freedesktop.UDisks2.Drive"_s;
const QString kBlockInterface = u"org.freedesktop.UDisks2.Block"_s;
const QString kFilesystemInterface = u"org.freedesktop.UDisks2.Filesystem"_s;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// One drive as read from the properties of its Drive interface; letter stays null until readState
// gives one.
struct UdisksDrive
{
    QString path;
    QString id;
    QString name;
    QString sortKey;
    bool ejectable = false;   // its medium can be ejected, or the drive unplugged: offered to the user
    bool ejectsMedia = false; // Ejectable or MediaRemovable: Eject takes the medium out
    bool canPowerOff = false;
    QChar letter;
};

struct UdisksState
{
    QList<UdisksDrive> drives;         // with their letters, in the order of the letters
    QMap<QString, QStringList> mounts; // drive path -> its mounted file systems' object paths
};

void registerTypes()
{
    // The function-local static runs the registrations once, however many reads are made, so both
    // map types can be demarshalled before the first qdbus_cast.
    static const bool registered = [] {
        qDBusRegisterMetaType<Interfaces>();
        qDBusRegisterMetaType<ManagedObjects>();
        return true;
    }();
    (void)registered;
}

// A property that may arrive as a plain value or wrapped in a D-Bus argument.
QList<QByteArray> byteArrays(const QVariant& value)
{
    QList<QByteArray> out;
    if (value.canConvert<QDBusArgument>()) {
        const auto arg = value.value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QByteArray bytes;
            arg >> bytes;
            out << bytes;
        }
        arg.endArray();
    } else if (value.canConvert<QByteArrayList>()) {
        out = value.value<QByteArrayList>();
    }
    return out;
}

// The Drive property of a block device may come as an object path or wrapped in a D-Bus argument;
// failing both, toString is used.
QString objectPath(const QVariant& value)
{
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.canConvert<QDBusArgument>()) {
        QDBusObjectPath path;
        value.value<QDBusArgument>() >> path;
        return path.path();
    }
    return value.toString();
}

UdisksState readState(const ManagedObjects& objects, RegistryBackend& store)
{
    UdisksState state;
    QList<UdisksDrive> drives;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto drive = it.value().constFind(kDriveInterface);
        if (drive == it.value().cend())
            continue;
        const QVariantMap& p = drive.value();
        UdisksDrive d;
        d.path = it.key().path();
        d.id = p.value(u"Id"_s).toString();
        // Without an Id, the last element of the object path is used:
        // /org/freedesktop/UDisks2/drives/x gives x.
        if (d.id.isEmpty())
            d.id = d.path.section(u'/', -1);
        // simplified() trims and collapses the spaces, so a missing vendor leaves no leading
        // space: " Model" becomes "Model".
        d.name =
            QString(p.value(u"Vendor"_s).toString() + u' ' + p.value(u"Model"_s).toString()).simplified();
        d.sortKey = p.value(u"SortKey"_s).toString();
        d.ejectsMedia = p.value(u"Ejectable"_s).toBool() || p.value(u"MediaRemovable"_s).toBool();
        // Removable: the drive itself may be unplugged (a USB hard disk, say), which is what the
        // desktops' "safely remove" is for. An internal disk is none of the three.
        d.ejectable = d.ejectsMedia || p.value(u"Removable"_s).toBool();
        d.canPowerOff = p.value(u"CanPowerOff"_s).toBool();
        drives << d;
    }
    // New drives take their letters in the system's own order of the drives.
    std::sort(drives.begin(), drives.end(), [](const UdisksDrive& a, const UdisksDrive& b) {
        // Drives with equal sort keys are ordered by object path, so ties never make the order
        // depend on the map's iteration alone.
        return std::tie(a.sortKey, a.path) < std::tie(b.sortKey, b.path);
    });
    QList<QString> ids;
    for (const UdisksDrive& d : drives)
        ids << d.id;
    // A drive missing from this map gets a null QChar from value() and is left out of state.drives
    // below.
    const QMap<QString, QChar> letters = assignDriveLetters(ids, store);
    for (UdisksDrive& d : drives) {
        d.letter = letters.value(d.id);
        if (!d.letter.isNull())
            state.drives << d;
    }
    // Sorted again by letter, the order in which listDrives hands the entries on.
    std::sort(state.drives.begin(), state.drives.end(),
              [](const UdisksDrive& a, const UdisksDrive& b) { return a.letter < b.letter; });

    // A block device counts as a mount of its drive only with both a Block and a Filesystem
    // interface and at least one mount point; its Block interface's Drive property gives the drive
    // path that keys the map.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto block = it.value().constFind(kBlockInterface);
        const auto filesystem = it.value().constFind(kFilesystemInterface);
        if (block == it.value().cend() || filesystem == it.value().cend())
            continue;
        if (byteArrays(filesystem.value().value(u"MountPoints"_s)).isEmpty())
            continue;
        state.mounts[objectPath(block.value().value(u"Drive"_s))] << it.key().path();
    }
    return state;
}

// Passed with each Unmount, PowerOff and Eject call, so UDisks2 does not stop to ask the user to
// authenticate.
QVariantMap noInteraction()
{
    return {{u"auth.no_user_interaction"_s, true}};
}

QString errorText(const QDBusError& error)
{
    // Example: message "Busy" with name a.b.Error gives "Busy (a.b.Error)"; an empty message gives
    // the name alone.
    return error.message().isEmpty() ? error.name() : error.message() + u" ("_s + error.name() + u')';
}

// Sends one call and answers once, on the window thread, when it has been answered or timed out;
// not at all once `context` has gone.
void callAsync(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs, QObject* context,
               std::function<void(const QDBusMessage&)> answered)
{
    // The watcher is a child of context, so deleting context deletes it and the answer is dropped;
    // the connection is made through context as well, so the callback runs on context's thread.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, answered = std::move(answered)] {
                         // deleteLater rather than delete: the watcher is still emitting finished,
                         // and its reply is read on the next line.
                         watcher->deleteLater();
                         answered(watcher->reply());
                     });
}

void readManagedObjects(const QDBusConnection& bus, RegistryBackend& store, int timeoutMs, QObject* context,
                        std::function<void(const std::optional<UdisksState>&, const QString&)> done)
{
    registerTypes();
    const QDBusMessage message = QDBusMessage::createMethodCall(
        kService, kRoot, u"org.freedesktop.DBus.ObjectManager"_s, u"GetManagedObjects"_s);
    // store is captured by reference, so it must still exist when the answer arrives.
    callAsync(bus, message, timeoutMs, context, [&store, done = std::move(done)](const QDBusMessage& reply) {
        // An error reply, a timeout among them, or a reply with no arguments gives nullopt and a
        // reason.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            done(std::nullopt, u"the drives cannot be listed: "_s + errorText(QDBusError(reply)));
            return;
        }
        const auto objects = qdbus_cast<ManagedObjects>(reply.arguments().constFirst());
        done(readState(objects, store), QString());
    });
}

// One ejection: the drive's file systems unmounted one by one, then the drive ejected or powered
// off. Lives under the caller's context and goes when it answers.
class Ejection final : public QObject
{
public:
    // Its parent is context, so it is destroyed with context if context goes first; otherwise
    // finish deletes it.
    Ejection(QDBusConnection bus, int timeoutMs, UdisksDrive drive, QStringList mounts, QObject* context,
             std::function<void(bool, const QString&)> done)
        : QObject(context), m_bus(std::move(bus)), m_timeoutMs(timeoutMs), m_drive(std::move(drive)),
          m_mounts(std::move(mounts)), m_done(std::move(done))
    {
    }

    // Each call does one step: the next unmount while any remain, then one PowerOff or Eject, then
    // success; send calls next again after every answer that is not an error.
    void next()
    {
        if (!m_mounts.isEmpty()) {
            const QString path = m_mounts.takeFirst();
            QDBusMessage unmount =
                QDBusMessage::createMethodCall(kService, path, kFilesystemInterface, u"Unmount"_s);
            unmount << noInteraction();
            send(unmount, u"a file system of drive "_s);
            return;
        }
        // Unmounted, a drive that can neither be powered off nor eject its medium may be unplugged.
        if (m_ejected || (!m_drive.canPowerOff && !m_drive.ejectsMedia)) {
            finish(true, QString());
            return;
        }
        m_ejected = true;
        // PowerOff when the drive allows it; otherwise Eject, which is reached only when
        // ejectsMedia holds.
        const QString method = m_drive.canPowerOff ? u"PowerOff"_s : u"Eject"_s;
        QDBusMessage request =
            QDBusMessage::createMethodCall(kService, m_drive.path, kDriveInterface, method);
        request << noInteraction();
        send(request, u"drive "_s);
    }

private:
    void send(const QDBusMessage& message, const QString& what)
    {
        // callAsync ties the answer to this object, so the captured pointer is never used after
        // the Ejection is gone.
        callAsync(m_bus, message, m_timeoutMs, this, [this, what](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage) {
                // Example: a refused unmount on drive E gives "a file system of drive E: refused:
                // " and the error text.
                finish(false, what + m_drive.letter + u": refused: "_s + errorText(QDBusError(reply)));
                return;
            }
            next();
        });
    }

    void finish(bool ok, const QString& reason)
    {
        // Deletion is deferred, so m_done, a member, still exists for the call that follows.
        deleteLater();
        m_done(ok, reason);
    }

    QDBusConnection m_bus;
    int m_timeoutMs;
    UdisksDrive m_drive;
    QStringList m_mounts;
    bool m_ejected = false;
    std::function<void(bool, const QString&)> m_done;
};

} // namespace

// asyncCall takes an int, so the timeout is clamped to 1 .. INT_MAX ms: zero or a negative value
// becomes 1 ms, and 30 days (2592000000 ms) becomes 2147483647.
Udisks2Drives::Udisks2Drives(QDBusConnection systemBus, RegistryBackend& store,
                             std::chrono::milliseconds callTimeout)
    : m_bus(std::move(systemBus)), m_store(store),
      m_timeoutMs(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
          callTimeout.count(), 1, std::numeric_limits<int>::max())))
{
}

void Udisks2Drives::listDrives(QObject* context,
                               std::function<void(const std::optional<QList<DriveEntry>>&)> done)
{
    readManagedObjects(m_bus, m_store, m_timeoutMs, context,
                       [done = std::move(done)](const std::optional<UdisksState>& state, const QString&) {
                           if (!state) {
                               done(std::nullopt);
                               return;
                           }
                           QList<DriveEntry> entries;
                           // Entries keep the letter order and include fixed drives, marked as not
                           // ejectable.
                           for (const UdisksDrive& d : state->drives)
                               entries.append({d.letter, driveListText(d.letter, d.name), d.ejectable});
                           done(entries);
                       });
}

void Udisks2Drives::ejectDrive(QChar letter, QObject* context,
                               std::function<void(bool ok, const QString& reason)> done)
{
    // A lower-case letter is upper-cased before the match, so "e" and "E" ask for the same drive.
    const QChar wanted = letter.toUpper();
    readManagedObjects(
        m_bus, m_store, m_timeoutMs, context,
        [this, wanted, context, done = std::move(done)](const std::optional<UdisksState>& state,
                                                        const QString& reason) {
            if (!state) {
                done(false, reason);
                return;
            }
            for (const UdisksDrive& d : state->drives) {
                if (d.letter == wanted) {
                    // Whatever letter is stored, a fixed drive (the system disk among
                    // them) is never unmounted, ejected or powered off.
                    if (!d.ejectable) {
                        done(false, u"drive "_s + wanted + u": is a fixed drive, which is never ejected"_s);
                        return;
                    }
                    auto* ejection =
                        new Ejection(m_bus, m_timeoutMs, d, state->mounts.value(d.path), context, done);
                    ejection->next();
                    return;
                }
            }
            // Reached when no lettered drive carries the wanted letter.
            done(false, u"no drive has the letter "_s + wanted);
        });
}

} // namespace haltbox
