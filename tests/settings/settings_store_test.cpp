// SettingsStore over the real store: what each method reads, writes and returns, edge case by edge case.
// Values are read back as the program reads its settings (readValues and textOf).
#include "settings/registry.h"
#include "support/registry_reads.h"
#include "support/registry_test_support.h"

#include <QtEndian>

#include <functional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Key under the current-user root that each case stores its values in. The read cases change its
// letter case, add a trailing backslash or double a separator to show which spellings of the path
// still find it.
const QString kKey = QStringLiteral("Software\\Morvane\\HaltBox");
// Default passed to readString. It differs from an empty QString and from every stored text, so a
// case that expects it shows that the read fell back and did not return stored data.
const QString kDefault = QStringLiteral("<default>");

// The length is given explicitly so that embedded zero bytes are kept. Converting from a bare
// const char* stops at the first zero, which would turn "ab\0cd\0" into "ab" before the store ever
// saw it.
QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

// Encodes a 32-bit number as the four little-endian bytes of a Dword value. For example, dword(12)
// gives the bytes 0C 00 00 00, and dword(7) seeds the "count" value.
QByteArray dword(std::int32_t number)
{
    QByteArray out(4, '\0');
    qToLittleEndian(number, out.data());
    return out;
}

// ---- reading a text -------------------------------------------------------------------------------

struct GetStringCase
{
    // Becomes the gtest name of the case through the name generator, so it must stay unique and
    // made only of letters and digits.
    const char* name;
    std::vector<RegValue> stored; // under kKey
    // Root, path and value name are passed to readString unchanged. They can differ from where
    // stored was written, which is the point of the lookup cases.
    RegistryRoot root;
    QString path;
    QString value;
    QString expected;
};

// StoreTest supplies the backend `store`, which the cases write to directly. Reads go through a
// SettingsStore built over it.
class GetString : public StoreTest, public ::testing::WithParamInterface<GetStringCase>
{
};

// The values are written straight to the backend, bypassing SettingsStore, and then read once
// through it. ASSERT_EQ ends the case on a failed write, so a wrong result can only come from the
// read.
TEST_P(GetString, GivesTheTextOrTheDefault)
{
    const GetStringCase& c = GetParam();
    for (const RegValue& value : c.stored)
        ASSERT_EQ(store.setValue(kKey, value), regerr::Success);
    SettingsStore reg(store);
    EXPECT_EQ(readString(reg, c.root, c.path, c.value, kDefault), c.expected);
}

// Value name used by most cases. KeyAndNameInAnyCase looks it up in upper case and still finds it.
const QString kText = QStringLiteral("atddmo");

// Absent keys and values, Dword and Binary data, a doubled separator and the other root all give
// the default. Sz data reads as UTF-8 up to the first zero byte, so a leading zero gives an empty
// text and not the default. A UTF-8 byte order mark is kept as U+FEFF. Key and name match in any
// case, and a trailing backslash still finds the key.
INSTANTIATE_TEST_SUITE_P(
    ClsReg, GetString,
    ::testing::ValuesIn(std::vector<GetStringCase>{
        {"AbsentKey", {}, RegistryRoot::CurrentUser, QStringLiteral("Software\\Nothing"), kText, kDefault},
        {"AbsentValue",
         {{QStringLiteral("other"), regtype::Sz, "1"}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         kDefault},
        {"DwordIsNotText",
         {{kText, regtype::Dword, dword(12)}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         kDefault},
        {"BinaryIsNotText",
         {{kText, regtype::Binary, "12"}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         kDefault},
        {"StoredEmptyText", {{kText, regtype::Sz, ""}}, RegistryRoot::CurrentUser, kKey, kText, QString()},
        {"TextWithoutTerminator",
         {{kText, regtype::Sz, "12"}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         QStringLiteral("12")},
        {"CutBeforeFirstZero",
         {{kText, regtype::Sz, bytes("ab\0cd\0", 6)}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         QStringLiteral("ab")},
        {"LeadingZero",
         {{kText, regtype::Sz, bytes("\0ab", 3)}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         QString()},
        {"NonAscii",
         {{kText, regtype::Sz, QStringLiteral("Grüße 中文 ☺").toUtf8()}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         QStringLiteral("Grüße 中文 ☺")},
        {"LeadingByteOrderMark",
         {{kText, regtype::Sz,
           "\xEF\xBB\xBF"
           "ab"}},
         RegistryRoot::CurrentUser,
         kKey,
         kText,
         QStringLiteral("\uFEFFab")},
        {"KeyAndNameInAnyCase",
         {{kText, regtype::Sz, "12"}},
         RegistryRoot::CurrentUser,
         QStringLiteral("SOFTWARE\\morvane\\haltBOX"),
         QStringLiteral("ATDDMO"),
         QStringLiteral("12")},
        {"TrailingBackslash",
         {{kText, regtype::Sz, "12"}},
         RegistryRoot::CurrentUser,
         kKey + u'\\',
         kText,
         QStringLiteral("12")},
        {"DefaultValue",
         {{QString(), regtype::Sz, "d"}},
         RegistryRoot::CurrentUser,
         kKey,
         QString(),
         QStringLiteral("d")},
        {"EmptyLevelInPath",
         {{kText, regtype::Sz, "12"}},
         RegistryRoot::CurrentUser,
         QStringLiteral("Software\\\\Morvane\\HaltBox"),
         kText,
         kDefault},
        {"OtherRoot", {{kText, regtype::Sz, "12"}}, RegistryRoot::LocalMachine, kKey, kText, kDefault},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- result codes and what each call changes ----------------------------------------------------

struct CodeCase
{
    const char* name;
    // Runs one SettingsStore call on the wrapper built over the seeded store and returns its
    // result code.
    std::function<RegResult(SettingsStore&)> call;
    RegResult expected;
    // Checks what the call did; without it the store must be exactly as before.
    std::function<void(SettingsStore&, RegistryBackend&)> effect;
};

// Every case starts from the same three seeded values, so a call that touches anything other than
// its target shows up in the store dump.
class ResultCode : public StoreTest, public ::testing::WithParamInterface<CodeCase>
{
protected:
    // Seeds a text and a Dword under kKey and a value in a subkey. This lets cases delete one
    // value and check that its neighbour survives, and overwrite a value of another type.
    void SetUp() override
    {
        ASSERT_EQ(store.setValue(kKey, {kText, regtype::Sz, "12"}), regerr::Success);
        ASSERT_EQ(store.setValue(kKey, {QStringLiteral("count"), regtype::Dword, dword(7)}), regerr::Success);
        ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\Sub"), {QStringLiteral("x"), regtype::Sz, "y"}),
                  regerr::Success);
    }
};

// The store is dumped before the call. With no effect check, the store must be identical
// afterwards, so a call that fails with FileNotFound or InvalidHandle must write nothing.
TEST_P(ResultCode, ReturnsTheCodeAndChangesOnlyWhatItShould)
{
    const CodeCase& c = GetParam();
    SettingsStore reg(store);
    const QStringList before = dumpStore(store);
    EXPECT_EQ(c.call(reg), c.expected);
    if (c.effect)
        c.effect(reg, store);
    else
        EXPECT_EQ(dumpStore(store), before);
}

// Short alias for the only root that these cases expect to succeed.
const RegistryRoot HKCU = RegistryRoot::CurrentUser;

// Deletes report FileNotFound for a missing value or key and find values by path and name in any
// case. setString creates missing path levels, stores an empty text as zero bytes, replaces a
// value of another type and keeps the existing spelling of a name. Both calls on the local-machine
// root return InvalidHandle and leave the store unchanged.
INSTANTIATE_TEST_SUITE_P(
    ClsReg, ResultCode,
    ::testing::ValuesIn(std::vector<CodeCase>{
        {"DeleteMissingValue",
         [](SettingsStore& r) { return r.deleteValue(HKCU, kKey, QStringLiteral("nope")); },
         regerr::FileNotFound, nullptr},
        {"DeleteValueOfMissingKey",
         [](SettingsStore& r) { return r.deleteValue(HKCU, QStringLiteral("Software\\Nope"), kText); },
         regerr::FileNotFound, nullptr},
        {"DeleteValueInAnyCase",
         [](SettingsStore& r) {
             // Path and name are both in a different case from how they were stored, and the
             // existing value is still deleted.
             return r.deleteValue(HKCU, QStringLiteral("software\\MORVANE\\haltbox"),
                                  QStringLiteral("ATDDMO"));
         },
         regerr::Success,
         [](SettingsStore& r, RegistryBackend& s) {
             // The text is gone and the Dword beside it is still there, so the delete touched only
             // the named value.
             EXPECT_EQ(readString(r, HKCU, kKey, kText, kDefault), kDefault);
             EXPECT_TRUE(s.queryValue(kKey, QStringLiteral("count")));
         }},
        {"SetStringMakesThePath",
         [](SettingsStore& r) {
             // None of Software\A, Software\A\B or Software\A\B\C exists yet, so setString must
             // create each level before it writes the value.
             return r.setString(HKCU, QStringLiteral("Software\\A\\B\\C"), QStringLiteral("v"),
                                QStringLiteral("t"));
         },
         regerr::Success,
         [](SettingsStore& r, RegistryBackend& s) {
             // An intermediate level is checked as well, to show the path was created level by
             // level.
             EXPECT_EQ(s.openKey(QStringLiteral("Software\\A\\B")), regerr::Success);
             EXPECT_EQ(
                 readString(r, HKCU, QStringLiteral("Software\\A\\B\\C"), QStringLiteral("v"), kDefault),
                 QStringLiteral("t"));
         }},
        {"SetStringEmpty",
         [](SettingsStore& r) { return r.setString(HKCU, kKey, QStringLiteral("e"), QString()); },
         regerr::Success,
         [](SettingsStore& r, RegistryBackend& s) {
             // The empty text reads back as an empty string, not the default. It is stored as an
             // Sz value with no bytes at all, with no terminator added.
             EXPECT_EQ(readString(r, HKCU, kKey, QStringLiteral("e"), kDefault), QString());
             const auto v = s.queryValue(kKey, QStringLiteral("e"));
             ASSERT_TRUE(v);
             EXPECT_EQ(v->type, regtype::Sz);
             EXPECT_TRUE(v->data.isEmpty());
         }},
        {"SetStringKeepsEveryCharacter",
         [](SettingsStore& r) {
             // Six UTF-16 units: a, b, a zero, c, d and é. The stored UTF-8 is 7 bytes, because é
             // takes the two bytes C3 A9, and the zero is kept. A read still stops at the zero and
             // gives "ab".
             return r.setString(HKCU, kKey, QStringLiteral("z"), QString::fromUtf16(u"ab\0cd\u00e9", 6));
         },
         regerr::Success,
         [](SettingsStore& r, RegistryBackend& s) {
             const auto v = s.queryValue(kKey, QStringLiteral("z"));
             ASSERT_TRUE(v);
             EXPECT_EQ(v->data, bytes("ab\0cd\xc3\xa9", 7));
             EXPECT_EQ(readString(r, HKCU, kKey, QStringLiteral("z"), kDefault), QStringLiteral("ab"));
         }},
        {"SetStringOverAnotherType",
         [](SettingsStore& r) {
             // "count" was seeded as a Dword. setString replaces it with an Sz value instead of
             // refusing.
             return r.setString(HKCU, kKey, QStringLiteral("count"), QStringLiteral("8"));
         },
         regerr::Success,
         [](SettingsStore& r, RegistryBackend& s) {
             EXPECT_EQ(readString(r, HKCU, kKey, QStringLiteral("count"), kDefault), QStringLiteral("8"));
             const auto v = s.queryValue(kKey, QStringLiteral("count"));
             ASSERT_TRUE(v);
             EXPECT_EQ(v->type, regtype::Sz);
         }},
        {"SetStringKeepsTheFirstCaseOfTheName",
         [](SettingsStore& r) {
             // Upper-case path and name reach the seeded value. The listing checks that it still
             // holds only the two seeded values, with the name keeping its first spelling, and
             // that no second top-level key was made.
             return r.setString(HKCU, QStringLiteral("SOFTWARE\\MORVANE\\HALTBOX"), QStringLiteral("ATDDMO"),
                                QStringLiteral("13"));
         },
         regerr::Success,
         [](SettingsStore&, RegistryBackend& s) {
             std::vector<RegValue> values;
             ASSERT_EQ(s.listValues(kKey, values), regerr::Success);
             ASSERT_EQ(values.size(), 2u);
             EXPECT_EQ(values[0].name, kText);
             EXPECT_EQ(values[0].data, "13");
             QStringList top;
             ASSERT_EQ(s.listSubkeys(QString(), top), regerr::Success);
             EXPECT_EQ(top, QStringList{QStringLiteral("Software")});
         }},
        {"SetStringOtherRoot",
         [](SettingsStore& r) {
             // The local-machine root is refused with InvalidHandle. The null effect then requires
             // the store to be unchanged.
             return r.setString(RegistryRoot::LocalMachine, kKey, kText, QStringLiteral("1"));
         },
         regerr::InvalidHandle, nullptr},
        {"DeleteValueOtherRoot",
         [](SettingsStore& r) { return r.deleteValue(RegistryRoot::LocalMachine, kKey, kText); },
         regerr::InvalidHandle, nullptr},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
