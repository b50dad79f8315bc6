// Udisks2Drives against a python3-dbusmock UDisks2 on a bus of the test's own: which drives are
// listed and in which order, letters kept across runs, the ejection's calls and their order, and
// drives that refuse, are gone or do not answer.
#include "platform/drive_letters.h"
#include "platform/drive_list.h"
#include "platform/linux/udisks2_drives.h"
#include "support/memory_registry.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QDBusMessage>

#include <gtest/gtest.h>

#include <memory>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kUdisks = u"org.freedesktop.UDisks2"_s;
const QString kRoot = u"/org/freedesktop/UDisks2"_s;
const QString kManager = u"org.freedesktop.UDisks2.Manager"_s;

// Builds drives and file systems in the mock with AddObject, from the mock itself.
const char* kAddDrive = R"py(p = '/org/freedesktop/UDisks2/drives/' + args[0].replace('-', '_')
self.AddObject(p, 'org.freedesktop.UDisks2.Drive',
    {'Id': args[0], 'SortKey': args[1], 'Vendor': args[2], 'Model': args[3],
     'Ejectable': dbus.Boolean(args[4]), 'MediaRemovable': dbus.Boolean(args[5]),
     'CanPowerOff': dbus.Boolean(args[6]), 'Removable': dbus.Boolean(args[7]), 'ConnectionBus': args[8]},
    [('Eject', 'a{sv}', '', ''), ('PowerOff', 'a{sv}', '', '')]))py";

const char* kAddFilesystem = R"py(p = '/org/freedesktop/UDisks2/block_devices/' + args[0]
self.AddObject(p, 'org.freedesktop.UDisks2.Block',
    {'Drive': dbus.ObjectPath('/org/freedesktop/UDisks2/drives/' + args[1].replace('-', '_'))}, [])
mounts = [dbus.ByteArray(args[2].encode() + b'\0')] if args[2] else []
objects[p].AddProperties('org.freedesktop.UDisks2.Filesystem',
    {'MountPoints': dbus.Array(mounts, signature='ay')})
objects[p].AddMethods('org.freedesktop.UDisks2.Filesystem', [('Unmount', 'a{sv}', '',
    "self.Set('org.freedesktop.UDisks2.Filesystem', 'MountPoints', dbus.Array([], signature='ay'))")]))py";

struct DriveDef
{
    const char* id;
    const char* sortKey;
    const char* vendor;
    const char* model;
    bool ejectable;
    bool mediaRemovable;
    bool canPowerOff;
    bool removable; // hot-pluggable: the drive itself may be unplugged
    const char* connectionBus;
};

// In the order of their sort keys they take A, B, C, D.
const DriveDef kOptical{"optical", "00hotplug/sr0", "HL-DT-ST", "DVDRAM GP60", true,
                        true,      false,           true,       "usb"};
const DriveDef kSystemDisk{
    "system-disk", "01coldplug/sda", "ATA", "Samsung SSD", false, false, false, false, ""};
const DriveDef kCardReader{"card-reader", "02hotplug/sdc", "Generic", "SD Reader", false, true, true, true,
                           "usb"};
const DriveDef kStick{"usb-stick", "03hotplug/sdb", "SanDisk", "Cruzer Blade", true, false, true, true,
                      "usb"};

class UdisksMock
{
public:
    bool start(QString* error)
    {
        if (!bus.start(error) ||
            !bus.startMock({u"--system"_s, u"-m"_s, kUdisks, kRoot, kManager}, kUdisks, error))
            return false;
        MockObject root(bus.control(), kUdisks, kRoot);
        for (const auto& [name, sig, code] : {std::tuple{"AddDrive", "ssssbbbbs", kAddDrive},
                                              std::tuple{"AddFilesystem", "sss", kAddFilesystem}}) {
            const QDBusError e = root.addMethod(kManager, QString::fromLatin1(name), QString::fromLatin1(sig),
                                                QString(), QString::fromLatin1(code));
            if (e.isValid()) {
                *error = e.message();
                return false;
            }
        }
        return true;
    }

    void addDrive(const DriveDef& d)
    {
        call(u"AddDrive"_s,
             {QString::fromLatin1(d.id), QString::fromLatin1(d.sortKey), QString::fromLatin1(d.vendor),
              QString::fromLatin1(d.model), d.ejectable, d.mediaRemovable, d.canPowerOff, d.removable,
              QString::fromLatin1(d.connectionBus)});
    }
    void addFilesystem(const char* block, const char* drive, const char* mountPoint)
    {
        call(u"AddFilesystem"_s,
             {QString::fromLatin1(block), QString::fromLatin1(drive), QString::fromLatin1(mountPoint)});
    }
    void removeDrive(const char* id)
    {
        const QDBusMessage reply = bus.control().call(
            QDBusMessage::createMethodCall(kUdisks, kRoot, u"org.freedesktop.DBus.Mock"_s, u"RemoveObject"_s)
            << QString(u"/org/freedesktop/UDisks2/drives/"_s + QString::fromLatin1(id).replace(u'-', u'_')));
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }
    // Makes a method of an object raise a D-Bus error, or sleep before answering.
    void setCode(const QString& path, const QString& interface, const char* method, const QString& code)
    {
        MockObject object(bus.control(), kUdisks, path);
        const QDBusError e =
            object.addMethod(interface, QString::fromLatin1(method), u"a{sv}"_s, QString(), code);
        ASSERT_FALSE(e.isValid()) << e.message().toStdString();
    }

    // "object member(arguments)" of the calls that reached UDisks2 that change something, in order.
    QStringList changes()
    {
        QStringList out;
        for (const BusCall& c : bus.takeCalls()) {
            if (c.destination == kUdisks &&
                (c.member == u"Unmount"_s || c.member == u"Eject"_s || c.member == u"PowerOff"_s))
                out << c.path.section(u'/', -1) + u' ' + c.member + u'(' + c.args.join(u' ').simplified() +
                           u')';
        }
        return out;
    }

    PrivateBus bus{u"udisks"_s};

private:
    void call(const QString& method, const QVariantList& args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kUdisks, kRoot, kManager, method);
        m.setArguments(args);
        const QDBusMessage reply = bus.control().call(m);
        ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    }
};

struct EjectResult
{
    bool answered = false;
    bool ok = false;
    QString reason;
};

class Udisks2DrivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(mock.start(&error)) << error.toStdString();
        for (const DriveDef* d : {&kOptical, &kSystemDisk, &kCardReader, &kStick})
            mock.addDrive(*d);
        mock.addFilesystem("sr0", "optical", "/media/user/DVD");
        mock.addFilesystem("sda1", "system-disk", "/");
        mock.addFilesystem("sdb1", "usb-stick", "/media/user/STICK");
        mock.addFilesystem("sdb2", "usb-stick", "/media/user/STICK2");
        mock.addFilesystem("sdb3", "usb-stick", ""); // not mounted: left alone
        mock.bus.takeCalls();
    }

    std::optional<QList<DriveEntry>> list(DriveService& drives)
    {
        bool answered = false;
        std::optional<QList<DriveEntry>> result;
        drives.listDrives(&context, [&](const std::optional<QList<DriveEntry>>& r) {
            EXPECT_FALSE(answered) << "answered twice";
            answered = true;
            result = r;
        });
        EXPECT_TRUE(waitFor([&] { return answered; }, 30s));
        return result;
    }

    EjectResult eject(DriveService& drives, QChar letter)
    {
        EjectResult result;
        drives.ejectDrive(letter, &context, [&](bool ok, const QString& reason) {
            EXPECT_FALSE(result.answered) << "answered twice";
            result = {true, ok, reason};
        });
        EXPECT_TRUE(waitFor([&] { return result.answered; }, 30s));
        return result;
    }

    static QStringList texts(const std::optional<QList<DriveEntry>>& entries)
    {
        QStringList out;
        for (const DriveEntry& e : entries.value_or(QList<DriveEntry>()))
            out << e.text + (e.ejectable ? u" *"_s : QString());
        return out;
    }

    UdisksMock mock;
    MemoryRegistry store;
    QObject context;
};

const QString kNoInteraction =
    u"array [ dict entry( string \"auth.no_user_interaction\" variant boolean true ) ]"_s;

} // namespace

// Every drive is listed with its letter, in the order of the letters; the ejectable ones (medium
// removable or ejectable) are marked "*", and those are what lstEject shows, upper-cased. A second
// run finds the same letters; a new drive takes the first free letter and a drive that is away
// keeps its own.
TEST_F(Udisks2DrivesTest, ListsDrivesWithLettersThatStay)
{
    Udisks2Drives firstRun(mock.bus.client(), store);
    const auto first = list(firstRun);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(texts(first), (QStringList{u"A: HL-DT-ST DVDRAM GP60 *"_s, u"B: ATA Samsung SSD"_s,
                                         u"C: Generic SD Reader *"_s, u"D: SanDisk Cruzer Blade *"_s}));
    EXPECT_EQ(
        ejectableDriveItems(*first),
        (QStringList{u"A: HL-DT-ST DVDRAM GP60"_s, u"C: GENERIC SD READER"_s, u"D: SANDISK CRUZER BLADE"_s}));
    EXPECT_TRUE(isEjectableDrive(u"a"_s, *first));
    EXPECT_FALSE(isEjectableDrive(u"B: ATA Samsung SSD"_s, *first));
    EXPECT_FALSE(isEjectableDrive(u"Z"_s, *first));
    EXPECT_EQ(readDriveLetters(store).value(u"usb-stick"_s), QChar(u'D'));

    mock.removeDrive("card-reader");
    mock.addDrive(
        {"new-stick", "00aaa/first-in-order", "Kingston", "DataTraveler", true, true, true, true, "usb"});
    Udisks2Drives secondRun(mock.bus.client(), store);
    EXPECT_EQ(texts(list(secondRun)),
              (QStringList{u"A: HL-DT-ST DVDRAM GP60 *"_s, u"B: ATA Samsung SSD"_s,
                           u"D: SanDisk Cruzer Blade *"_s, u"E: Kingston DataTraveler *"_s}));
    mock.addDrive(kCardReader);
    EXPECT_EQ(texts(list(secondRun)).at(2), u"C: Generic SD Reader *"_s);
}

// Drives A and D, asked for as "a" and "d": each mounted file system of the drive is unmounted,
// then the drive is ejected (A cannot be powered off) or powered off (D can); nothing else is
// touched, and no call may ask the user to authenticate.
TEST_F(Udisks2DrivesTest, EjectsDrivesAAndDGivenInLowerCase)
{
    Udisks2Drives drives(mock.bus.client(), store);
    ASSERT_TRUE(list(drives).has_value()); // the letters as the settings dialog showed them
    mock.bus.takeCalls();
    const EjectResult a = eject(drives, u'a');
    EXPECT_TRUE(a.ok) << a.reason.toStdString();
    const EjectResult d = eject(drives, u'd');
    EXPECT_TRUE(d.ok) << d.reason.toStdString();
    EXPECT_EQ(
        mock.changes(),
        (QStringList{u"sr0 Unmount("_s + kNoInteraction + u')', u"optical Eject("_s + kNoInteraction + u')',
                     u"sdb1 Unmount("_s + kNoInteraction + u')', u"sdb2 Unmount("_s + kNoInteraction + u')',
                     u"usb_stick PowerOff("_s + kNoInteraction + u')'}));
}

// A drive that refuses to unmount is not ejected; one that refuses to eject, or does not answer in
// time, is reported; a letter that names no drive, and a bus without UDisks2, are refused; every
// request is answered once.
TEST_F(Udisks2DrivesTest, ReportsDrivesThatRefuseOrAreGone)
{
    Udisks2Drives drives(mock.bus.client(), store, 1500ms);
    ASSERT_TRUE(list(drives).has_value());
    mock.setCode(
        u"/org/freedesktop/UDisks2/block_devices/sdb2"_s, u"org.freedesktop.UDisks2.Filesystem"_s, "Unmount",
        u"raise dbus.exceptions.DBusException('Target is busy', name='org.freedesktop.UDisks2.Error.DeviceBusy')"_s);
    mock.bus.takeCalls();
    const EjectResult busy = eject(drives, u'D');
    EXPECT_FALSE(busy.ok);
    EXPECT_TRUE(busy.reason.contains(u"Target is busy"_s)) << busy.reason.toStdString();
    EXPECT_EQ(mock.changes().size(), 2); // sdb1 and sdb2 unmounts, no power-off
    EXPECT_FALSE(mock.changes().join(u' ').contains(u"PowerOff"_s));

    mock.setCode(
        u"/org/freedesktop/UDisks2/drives/optical"_s, u"org.freedesktop.UDisks2.Drive"_s, "Eject",
        u"raise dbus.exceptions.DBusException('No medium', name='org.freedesktop.UDisks2.Error.Failed')"_s);
    const EjectResult refused = eject(drives, u'A');
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.reason.contains(u"No medium"_s)) << refused.reason.toStdString();

    mock.setCode(u"/org/freedesktop/UDisks2/drives/card_reader"_s, u"org.freedesktop.UDisks2.Drive"_s,
                 "PowerOff", u"time.sleep(3)"_s);
    const EjectResult silent = eject(drives, u'c');
    EXPECT_FALSE(silent.ok);

    mock.bus.takeCalls();
    EXPECT_FALSE(eject(drives, u'Z').ok);
    EXPECT_FALSE(eject(drives, u'?').ok);
    EXPECT_EQ(mock.changes(), QStringList());

    PrivateBus empty(u"empty"_s);
    QString error;
    ASSERT_TRUE(empty.start(&error)) << error.toStdString();
    Udisks2Drives nobody(empty.client(), store, 1500ms);
    EXPECT_FALSE(eject(nobody, u'A').ok);
    EXPECT_FALSE(list(nobody).has_value());
}

// Only drives that are ejectable or have removable media are ever acted on: the letter of a fixed
// drive, whether the list gave it or the store was written by hand (from haltbox-reg, an import),
// is refused with a reason, and nothing of that drive is unmounted, ejected or powered off.
TEST_F(Udisks2DrivesTest, NeverEjectsAFixedDriveWhateverItsLetter)
{
    // The stored letters as a hand-made store could hold them: the system disk on "E".
    for (const auto& [id, letter] : {std::pair{"optical", "A"}, std::pair{"system-disk", "E"},
                                     std::pair{"card-reader", "C"}, std::pair{"usb-stick", "D"}})
        ASSERT_EQ(
            store.setValue(kDriveLettersPath, {QString::fromLatin1(id), regtype::Sz, QByteArray(letter)}),
            regerr::Success);
    Udisks2Drives drives(mock.bus.client(), store);
    const auto listed = list(drives);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(texts(listed).at(3), u"E: ATA Samsung SSD"_s);
    mock.bus.takeCalls();
    for (const QChar letter : {u'E', u'e'}) {
        const EjectResult fixed = eject(drives, letter);
        EXPECT_FALSE(fixed.ok);
        EXPECT_EQ(fixed.reason, u"drive E: is a fixed drive, which is never ejected"_s);
    }
    EXPECT_EQ(mock.changes(), QStringList());

    // A removable drive beside it is still ejected.
    const EjectResult stick = eject(drives, u'D');
    EXPECT_TRUE(stick.ok) << stick.reason.toStdString();
    EXPECT_EQ(mock.changes().size(), 3); // sdb1, sdb2 unmounted, then powered off
}

// A drive that can be unplugged although it has no medium to eject (Removable: a USB hard disk) is
// offered, and "ejecting" it is what the desktops' "safely remove" does: its file systems are
// unmounted, then it is powered off, never sent Eject; one that cannot be powered off is left
// unmounted. An internal disk (not Removable) is never offered nor touched, even where UDisks2 could
// power it off.
TEST_F(Udisks2DrivesTest, UnplugsARemovableDriveWithoutMediaAndNeverAnInternalOne)
{
    struct Case
    {
        DriveDef drive;
        bool offered;
        QStringList changes; // after the drive's letter was ejected
    };
    const auto call = [](const char* object, const char* member) -> QString {
        return QString::fromLatin1(object) + u' ' + QString::fromLatin1(member) + u'(' + kNoInteraction +
               u')';
    };
    const Case cases[] = {
        {{"usb-disk", "04hotplug/sdd", "WD", "Elements 2620", false, false, true, true, "usb"},
         true,
         {call("sdd1", "Unmount"), call("usb_disk", "PowerOff")}},
        {{"sata-dock", "05hotplug/sde", "JMicron", "Dock", false, false, false, true, ""},
         true,
         {call("sde1", "Unmount")}},
        {{"data-disk", "06coldplug/sdf", "ATA", "WDC WD40", false, false, true, false, ""}, false, {}},
    };
    Udisks2Drives drives(mock.bus.client(), store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive.id);
        mock.addDrive(c.drive);
        const QByteArray block = QByteArray(c.drive.sortKey).right(3) + '1';
        mock.addFilesystem(block.constData(), c.drive.id, "/media/user/DISK");
        const auto listed = list(drives);
        ASSERT_TRUE(listed.has_value());
        QChar letter;
        for (const DriveEntry& e : *listed) {
            if (e.text.endsWith(QString::fromLatin1(c.drive.model)))
                letter = e.letter;
        }
        ASSERT_FALSE(letter.isNull());
        EXPECT_EQ(isEjectableDrive(QString(letter), *listed), c.offered);
        mock.bus.takeCalls();
        const EjectResult result = eject(drives, letter);
        EXPECT_EQ(result.ok, c.offered) << result.reason.toStdString();
        EXPECT_EQ(mock.changes(), c.changes);
    }
}
