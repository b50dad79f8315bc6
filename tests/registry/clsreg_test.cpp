// clsReg over the real store: what each method reads, writes and returns, edge case by edge case.
#include "registry_test_support.h"
#include "startup/registry.h"

#include <QtEndian>

#include <functional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// Key path under which the stored cases put their values. Cases that pass it with other letter
// case or a trailing backslash expect clsReg to find the same key.
const QString kKey = QStringLiteral("Software\\Morvane\\HaltBox");
// Fallback passed to getString. A case expecting it shows that no text was read, and QString() in
// the expected column shows that a stored empty text was read.
const QString kDefault = QStringLiteral("<default>");

// Builds the array with an explicit length so embedded zero bytes are kept. Built from a bare char
// pointer, "ab\0cd\0" would stop at the first zero and hold only "ab".
QByteArray bytes(const char* data, qsizetype size)
{
    return QByteArray(data, size);
}

// Encodes a signed 32-bit number as the four little-endian bytes of a Dword value. For example,
// dword(12) gives 0C 00 00 00 and dword(-2) gives FE FF FF FF.
QByteArray dword(std::int32_t number)
{
    QByteArray out(4, '\0');
    qToLittleEndian(number, out.data());
    return out;
}

// ---- getString -------------------------------------------------------------------------------

struct GetStringCase
{
    // Becomes the test name's suffix through the naming lambda, so gtest needs it to be unique and
    // made of letters, digits and underscores only.
    const char* name;
    std::vector<RegValue> stored; // under kKey
    // root, path and value go to getString unchanged. expected is compared with exact equality, so
    // QString() and kDefault are different outcomes.
    RegistryRoot root;
    QString path;
    QString value;
    QString expected;
};

// StoreTest supplies the store member and the case supplies the parameters. gtest builds a new
// fixture object for every instantiated case.
class GetString : public StoreTest, public ::testing::WithParamInterface<GetStringCase>
{
};

TEST_P(GetString, GivesTheTextOrTheDefault)
{
    // Seeds the store directly, bypassing clsReg. ASSERT_EQ ends the case on a failed write, so
    // getString is never judged against a half-seeded store.
    const GetStringCase& c = GetParam();
    for (const RegValue& value : c.stored)
        ASSERT_EQ(store.setValue(kKey, value), regerr::Success);
    // clsReg is given the fixture's store, and the seeded values must be visible to it.
    clsReg reg(store);
    EXPECT_EQ(reg.getString(c.root, c.path, c.value, kDefault), c.expected);
}

// Value name shared by every suite in this file. The mixed-case cases spell it in capitals to test
// name matching.
const QString kText = QStringLiteral("atddmo");

// Read rules the table pins down. Only Sz values count as text; Dword and Binary give the default.
// A missing terminator is fine. Text stops at the first zero byte, so a leading zero gives an
// empty string rather than the default. UTF-8 bytes decode to the same characters, and a leading
// byte order mark survives as U+FEFF. An empty value name reads the key's default value. A doubled
// backslash makes the path miss, while a single trailing one is accepted. Any root other than
// CurrentUser gives the default.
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
    // Used as the test name suffix, with the same naming rules as GetStringCase.
    const char* name;
    // Receives the clsReg built over the fixture's store, and returns the code compared with
    // expected.
    std::function<RegResult(clsReg&)> call;
    RegResult expected;
    // Checks what the call did; without it the store must be exactly as before.
    std::function<void(clsReg&, RegistryBackend&)> effect;
};

// Each case starts from the three values written in SetUp and is judged by its code and by the
// store's contents afterwards.
class ResultCode : public StoreTest, public ::testing::WithParamInterface<CodeCase>
{
protected:
    // Runs before every case, so each case sees the same starting store.
    void SetUp() override
    {
        // Text value "12" that the delete and overwrite cases act on.
        ASSERT_EQ(store.setValue(kKey, {kText, regtype::Sz, "12"}), regerr::Success);
        // Dword 7 that shows a delete touched only its target, and that setString can replace a
        // value of another type.
        ASSERT_EQ(store.setValue(kKey, {QStringLiteral("count"), regtype::Dword, dword(7)}), regerr::Success);
        // Gives kKey a child key. This is why deleteKey on kKey must answer AccessDenied while
        // deleting Sub itself succeeds.
        ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\Sub"), {QStringLiteral("x"), regtype::Sz, "y"}),
                  regerr::Success);
    }
};

// The snapshot is taken after SetUp and after clsReg is built. A case with no effect function must
// leave every key and value as it was, so a failing call that wrote part of its work would show up
// here.
TEST_P(ResultCode, ReturnsTheCodeAndChangesOnlyWhatItShould)
{
    const CodeCase& c = GetParam();
    clsReg reg(store);
    const QStringList before = dumpStore(store);
    EXPECT_EQ(c.call(reg), c.expected);
    if (c.effect)
        c.effect(reg, store);
    else
        EXPECT_EQ(dumpStore(store), before);
}

// Shorthand for the one root the store accepts; every other root in these cases answers
// InvalidHandle.
const RegistryRoot HKCU = RegistryRoot::CurrentUser;

// The code table. Delete calls on a missing value or key give FileNotFound. Paths with an empty
// level or a leading backslash give BadPathname. Every non-CurrentUser root gives InvalidHandle.
// All of these leave the store unchanged, since their effect is null.
INSTANTIATE_TEST_SUITE_P(
    ClsReg, ResultCode,
    ::testing::ValuesIn(std::vector<CodeCase>{
        {"DeleteMissingValue", [](clsReg& r) { return r.deleteValue(HKCU, kKey, QStringLiteral("nope")); },
         regerr::FileNotFound, nullptr},
        {"DeleteValueOfMissingKey",
         [](clsReg& r) { return r.deleteValue(HKCU, QStringLiteral("Software\\Nope"), kText); },
         regerr::FileNotFound, nullptr},
        {"DeleteValueInAnyCase",
         [](clsReg& r) {
             // Key and name are both given in other letter case, and the delete must still hit the
             // stored value.
             return r.deleteValue(HKCU, QStringLiteral("software\\MORVANE\\haltbox"),
                                  QStringLiteral("ATDDMO"));
         },
         regerr::Success,
         [](clsReg& r, RegistryBackend&) {
             // The text value is gone, so getString falls back to the default.
             EXPECT_EQ(r.getString(HKCU, kKey, kText, kDefault), kDefault);
             // Its neighbour in the same key is untouched.
             EXPECT_EQ(r.getLong(HKCU, kKey, QStringLiteral("count"), 0), 7);
         }},
        {"DeleteKeyWithSubkeys", [](clsReg& r) { return r.deleteKey(HKCU, kKey); }, regerr::AccessDenied,
         nullptr},
        {"DeleteMissingKey", [](clsReg& r) { return r.deleteKey(HKCU, kKey + QStringLiteral("\\Nope")); },
         regerr::FileNotFound, nullptr},
        {"DeleteKeyWithoutSubkeys",
         [](clsReg& r) { return r.deleteKey(HKCU, kKey + QStringLiteral("\\SUB")); }, regerr::Success,
         [](clsReg& r, RegistryBackend& s) {
             // Checked on the raw store, so the key is truly removed and not just hidden by
             // clsReg.
             EXPECT_EQ(s.openKey(kKey + QStringLiteral("\\Sub")), regerr::FileNotFound);
             // Deleting the child leaves the parent's value in place.
             EXPECT_EQ(r.getString(HKCU, kKey, kText, kDefault), QStringLiteral("12"));
             // A key made again under the same name starts empty.
             EXPECT_EQ(r.createKey(HKCU, kKey + QStringLiteral("\\Sub")), regerr::Success);
             // The old "x" value does not come back with the recreated key.
             EXPECT_EQ(r.getString(HKCU, kKey + QStringLiteral("\\Sub"), QStringLiteral("x"), kDefault),
                       kDefault);
         }},
        {"CreateKeyMakesThePath",
         [](clsReg& r) { return r.createKey(HKCU, QStringLiteral("Software\\New\\Deep")); }, regerr::Success,
         [](clsReg&, RegistryBackend& s) {
             // Intermediate levels are created, not only the last one.
             EXPECT_EQ(s.openKey(QStringLiteral("Software\\New")), regerr::Success);
             EXPECT_EQ(s.openKey(QStringLiteral("Software\\New\\Deep")), regerr::Success);
         }},
        {"CreateKeyWithEmptyLevel",
         [](clsReg& r) { return r.createKey(HKCU, QStringLiteral("Software\\\\x")); }, regerr::BadPathname,
         nullptr},
        {"CreateKeyWithLeadingBackslash",
         [](clsReg& r) { return r.createKey(HKCU, QStringLiteral("\\Software")); }, regerr::BadPathname,
         nullptr},
        {"SetStringMakesThePath",
         [](clsReg& r) {
             // None of the three levels exists before the call; setString creates the whole path
             // before writing.
             return r.setString(HKCU, QStringLiteral("Software\\A\\B\\C"), QStringLiteral("v"),
                                QStringLiteral("t"));
         },
         regerr::Success,
         [](clsReg& r, RegistryBackend& s) {
             // The middle level now exists as a key of its own.
             EXPECT_EQ(s.openKey(QStringLiteral("Software\\A\\B")), regerr::Success);
             EXPECT_EQ(r.getString(HKCU, QStringLiteral("Software\\A\\B\\C"), QStringLiteral("v"), kDefault),
                       QStringLiteral("t"));
         }},
        {"SetStringEmpty", [](clsReg& r) { return r.setString(HKCU, kKey, QStringLiteral("e"), QString()); },
         regerr::Success,
         [](clsReg& r, RegistryBackend& s) {
             // An empty text reads back as an empty string, not as the default.
             EXPECT_EQ(r.getString(HKCU, kKey, QStringLiteral("e"), kDefault), QString());
             // It is stored as an Sz value with zero bytes, with no terminator added.
             const auto v = s.queryValue(kKey, QStringLiteral("e"));
             ASSERT_TRUE(v);
             EXPECT_EQ(v->type, regtype::Sz);
             EXPECT_TRUE(v->data.isEmpty());
         }},
        {"SetStringKeepsEveryCharacter",
         [](clsReg& r) {
             // The explicit length 6 keeps the embedded U+0000. The stored UTF-8 is a, b, 0, c, d,
             // then é as C3 A9, which makes 7 bytes.
             return r.setString(HKCU, kKey, QStringLiteral("z"), QString::fromUtf16(u"ab\0cd\u00e9", 6));
         },
         regerr::Success,
         [](clsReg& r, RegistryBackend& s) {
             const auto v = s.queryValue(kKey, QStringLiteral("z"));
             ASSERT_TRUE(v);
             // Every character is written, including the zero and what follows it.
             EXPECT_EQ(v->data, bytes("ab\0cd\xc3\xa9", 7));
             // A read still stops at the stored zero byte, so only "ab" comes back.
             EXPECT_EQ(r.getString(HKCU, kKey, QStringLiteral("z"), kDefault), QStringLiteral("ab"));
         }},
        {"SetStringOverAnotherType",
         [](clsReg& r) { return r.setString(HKCU, kKey, QStringLiteral("count"), QStringLiteral("8")); },
         regerr::Success,
         [](clsReg& r, RegistryBackend&) {
             // The Dword "count" is replaced by text and now reads as "8".
             EXPECT_EQ(r.getString(HKCU, kKey, QStringLiteral("count"), kDefault), QStringLiteral("8"));
             // getLong no longer accepts it and returns its fallback.
             EXPECT_EQ(r.getLong(HKCU, kKey, QStringLiteral("count"), -1), -1);
         }},
        {"SetStringKeepsTheFirstCaseOfTheName",
         [](clsReg& r) {
             // Every letter differs in case from the stored key and name. The write must update
             // the existing value rather than add a second one.
             return r.setString(HKCU, QStringLiteral("SOFTWARE\\MORVANE\\HALTBOX"), QStringLiteral("ATDDMO"),
                                QStringLiteral("13"));
         },
         regerr::Success,
         [](clsReg&, RegistryBackend& s) {
             std::vector<RegValue> values;
             // Still two values: the text and "count".
             ASSERT_EQ(s.listValues(kKey, values), regerr::Success);
             ASSERT_EQ(values.size(), 2u);
             // The first listed value keeps its original spelling and holds the new data.
             EXPECT_EQ(values[0].name, kText);
             EXPECT_EQ(values[0].data, "13");
             QStringList top;
             // Lists the keys at the top level, which shows that no second, capitalised top-level
             // key was created.
             ASSERT_EQ(s.listSubkeys(QString(), top), regerr::Success);
             EXPECT_EQ(top, QStringList{QStringLiteral("Software")});
         }},
        {"SetLong", [](clsReg& r) { return r.setLong(HKCU, kKey, QStringLiteral("n"), -5); }, regerr::Success,
         [](clsReg& r, RegistryBackend& s) {
             // -5 is 0xFFFFFFFB in two's complement. It is stored little-endian as FB FF FF FF and
             // reads back as -5.
             EXPECT_EQ(r.getLong(HKCU, kKey, QStringLiteral("n"), 0), -5);
             const auto v = s.queryValue(kKey, QStringLiteral("n"));
             ASSERT_TRUE(v);
             EXPECT_EQ(v->type, regtype::Dword);
             EXPECT_EQ(v->data, bytes("\xfb\xff\xff\xff", 4));
         }},
        {"SetByte",
         [](clsReg& r) { return r.setByte(HKCU, kKey, QStringLiteral("b"), bytes("\x00\x01\xff", 3)); },
         regerr::Success,
         [](clsReg& r, RegistryBackend&) {
             // Bytes 00, 01 and FF, which include a zero and a high byte, round-trip exactly.
             EXPECT_EQ(r.getByte(HKCU, kKey, QStringLiteral("b")),
                       std::optional<QByteArray>(bytes("\x00\x01\xff", 3)));
             // A Binary value is not text, so getString gives the default.
             EXPECT_EQ(r.getString(HKCU, kKey, QStringLiteral("b"), kDefault), kDefault);
         }},
        {"SetStringOtherRoot",
         [](clsReg& r) { return r.setString(RegistryRoot::LocalMachine, kKey, kText, QStringLiteral("1")); },
         regerr::InvalidHandle, nullptr},
        {"SetLongOtherRoot", [](clsReg& r) { return r.setLong(RegistryRoot::Users, kKey, kText, 1); },
         regerr::InvalidHandle, nullptr},
        {"SetByteOtherRoot", [](clsReg& r) { return r.setByte(RegistryRoot::ClassesRoot, kKey, kText, "1"); },
         regerr::InvalidHandle, nullptr},
        {"DeleteValueOtherRoot",
         [](clsReg& r) { return r.deleteValue(RegistryRoot::LocalMachine, kKey, kText); },
         regerr::InvalidHandle, nullptr},
        {"DeleteKeyOtherRoot",
         [](clsReg& r) { return r.deleteKey(RegistryRoot::LocalMachine, kKey + QStringLiteral("\\Sub")); },
         regerr::InvalidHandle, nullptr},
        {"CreateKeyOtherRoot",
         [](clsReg& r) { return r.createKey(RegistryRoot::LocalMachine, QStringLiteral("New")); },
         regerr::InvalidHandle, nullptr},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- numbers and byte lists ------------------------------------------------------------------

using ClsRegReads = StoreTest;

// getLong with -1 as fallback. None of the cases stores -1, so -1 always means the value was
// refused.
TEST_F(ClsRegReads, GetLongReadsOnlyDwordsThatFitFourBytes)
{
    struct Case
    {
        // Label shown in failure output through SCOPED_TRACE.
        const char* name;
        // nullopt means the value is left absent.
        std::optional<RegValue> stored;
        RegistryRoot root;
        std::int32_t expected;
    };
    // Accepted: Dwords of four bytes, and a two-byte Dword read little-endian, where 05 01 gives
    // 0x0105 = 261. Refused: text, Binary with the same four bytes, an eight-byte Dword, an absent
    // value, and another root.
    const std::vector<Case> cases = {
        {"dword", RegValue{QStringLiteral("n"), regtype::Dword, dword(42)}, HKCU, 42},
        {"negative", RegValue{QStringLiteral("n"), regtype::Dword, dword(-2)}, HKCU, -2},
        {"text", RegValue{QStringLiteral("n"), regtype::Sz, "42"}, HKCU, -1},
        {"binary", RegValue{QStringLiteral("n"), regtype::Binary, dword(42)}, HKCU, -1},
        {"short dword", RegValue{QStringLiteral("n"), regtype::Dword, bytes("\x05\x01", 2)}, HKCU, 261},
        {"long dword", RegValue{QStringLiteral("n"), regtype::Dword, QByteArray(8, '\1')}, HKCU, -1},
        {"absent", std::nullopt, HKCU, -1},
        {"other root", RegValue{QStringLiteral("n"), regtype::Dword, dword(42)}, RegistryRoot::LocalMachine,
         -1},
    };
    // One clsReg serves all cases; the store is reset per case below.
    clsReg reg(store);
    for (const Case& c : cases) {
        // Tags every failure in this iteration with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        // Clears the value left by the previous case. The return code is not checked because the
        // first pass has nothing to delete.
        store.deleteValue(kKey, QStringLiteral("n"));
        if (c.stored) {
            ASSERT_EQ(store.setValue(kKey, *c.stored), regerr::Success);
        }
        // The root varies but the key and name stay fixed.
        EXPECT_EQ(reg.getLong(c.root, kKey, QStringLiteral("n"), -1), c.expected);
    }
}

// getByte returns an optional: engaged with the bytes for Binary values, empty otherwise.
TEST_F(ClsRegReads, GetByteReadsOnlyBinaryValues)
{
    clsReg reg(store);
    // A Binary value of zero bytes, stored through clsReg itself.
    ASSERT_EQ(reg.setByte(HKCU, kKey, QStringLiteral("empty"), QByteArray()), regerr::Success);
    ASSERT_EQ(reg.setString(HKCU, kKey, QStringLiteral("text"), QStringLiteral("ab")), regerr::Success);
    ASSERT_EQ(reg.setByte(HKCU, kKey, QStringLiteral("b"), "ab"), regerr::Success);

    // An empty Binary value is still a found value: engaged, holding an empty array.
    EXPECT_EQ(reg.getByte(HKCU, kKey, QStringLiteral("empty")), std::optional<QByteArray>(QByteArray()));
    // The name is asked for in upper case and still matches "b".
    EXPECT_EQ(reg.getByte(HKCU, kKey, QStringLiteral("B")), std::optional<QByteArray>("ab"));
    // Text of the same bytes is refused; only the Binary type counts.
    EXPECT_FALSE(reg.getByte(HKCU, kKey, QStringLiteral("text")));
    EXPECT_FALSE(reg.getByte(HKCU, kKey, QStringLiteral("absent")));
    // The value exists under CurrentUser, so the miss here comes from the root alone.
    EXPECT_FALSE(reg.getByte(RegistryRoot::LocalMachine, kKey, QStringLiteral("b")));
}

// ---- SaveSettingString ---------------------------------------------------------------------

TEST_F(ClsRegReads, SaveSettingStringWritesQuietly)
{
    // Records each prompt it is asked to show, for inspection after the call.
    FakePrompts prompts;
    clsReg reg(store, &prompts);
    // No return value; success can only be seen through the store and the absence of prompts.
    reg.SaveSettingString(HKCU, kKey, kText, QStringLiteral("12"));
    EXPECT_EQ(reg.getString(HKCU, kKey, kText, kDefault), QStringLiteral("12"));
    // A successful write shows nothing.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ClsRegReads, SaveSettingStringReportsAFailedWrite)
{
    // A store whose folder cannot exist: its parent is a plain file.
    writeFile(dir.path() + QStringLiteral("/plain"), "x");
    // Its file path lies below a regular file, so opening the store cannot succeed.
    SqliteRegistry unwritable(dir.path() + QStringLiteral("/plain/registry.sqlite"));
    FakePrompts prompts;
    // Any failing write is reported through the prompts object given here.
    clsReg reg(unwritable, &prompts);
    reg.SaveSettingString(HKCU, kKey, kText, QStringLiteral("12"));
    // Fails for two reasons at once: the store cannot be opened and the root is not CurrentUser.
    // Still only one prompt is expected for it.
    reg.SaveSettingString(RegistryRoot::LocalMachine, kKey, kText, QStringLiteral("12"));
    // Exactly one prompt per failed call, whatever the cause.
    ASSERT_EQ(prompts.shown.size(), 2);
    for (const auto& shown : prompts.shown) {
        EXPECT_EQ(shown.kind, QStringLiteral("exclamation"));
        // The message is compared character for character, so any edit to the text changes this
        // expectation.
        EXPECT_EQ(shown.text, QStringLiteral("An unexpected error occured while processing the registry."));
    }

    clsReg silent(unwritable); // without prompts the failure passes silently
    // Nothing is checked afterwards. The case passes as long as the call returns normally without
    // a prompts object.
    silent.SaveSettingString(HKCU, kKey, kText, QStringLiteral("12"));
}

} // namespace
