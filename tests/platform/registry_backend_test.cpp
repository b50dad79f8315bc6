// The rules every RegistryBackend keeps (see platform/registry_backend.h), as one table of cases run
// against every backend: the SQLite store and the in-memory store of the tests. Another backend
// joins by adding its factory to backends().
#include "platform/linux/sqlite_registry.h"
#include "support/memory_registry.h"
#include "support/registry_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// ---- the backends --------------------------------------------------------------------------

struct Backend
{
    const char* name;
    // A new, empty store; folder is a temporary folder of its own that it may keep files in.
    std::function<std::unique_ptr<RegistryBackend>(const QString& folder)> make;
};

void PrintTo(const Backend& backend, std::ostream* os)
{
    *os << backend.name;
}

std::vector<Backend> backends()
{
    return {
        {"Sqlite",
         [](const QString& folder) -> std::unique_ptr<RegistryBackend> {
             // The SQLite store keeps its database file inside the test's own temporary folder, so
             // no two tests share a file and a test never sees data left by another.
             return std::make_unique<SqliteRegistry>(folder + QStringLiteral("/registry.sqlite"));
         }},
        {"Memory",
         [](const QString&) -> std::unique_ptr<RegistryBackend> {
             // The in-memory store ignores the folder: all its data lives in the object and goes
             // with it.
             return std::make_unique<MemoryRegistry>();
         }},
    };
}

// ---- the steps of a case -------------------------------------------------------------------

// One call on the store and what it must give. A value is described as "name=type:hex data".
struct Step
{
    // describe() indexes its names table by the numeric value of these enumerators, and its
    // static_assert checks only the count, so a new Op must go at the same position in both lists.
    enum class Op {
        OpenKey,
        CreateKey,
        DeleteKey,
        DeleteTree,
        QueryValue,
        SetValue,
        DeleteValue,
        ListValues,
        ListSubkeys,
        ApplyBatch,
        Snapshot,  // readSnapshot
        Tree,      // readTree, one line for each key and each value
        Dump,      // every key and value of the store (dumpStore) must be seen
        Remember,  // notes the whole store...
        Unchanged, // ...which must be the same here
    };
    // Selects the branch of run() that performs this step and decides which of the other fields it
    // reads.
    Op op;
    // A backslash-separated path from the root; the empty string is the root itself, which the
    // cases require to exist in every new store.
    QString key;
    RegValue value;                 // SetValue; QueryValue and DeleteValue use value.name
    std::vector<RegChange> changes; // ApplyBatch
    // For reads that succeed, seen is compared as well; for most failing reads only this code is
    // checked.
    RegResult result = regerr::Success;
    // Compared element by element, so order matters: values in the order the store lists them,
    // subkeys in its sorted order, and for Tree and Dump a "[path]" line before that key's values.
    QStringList seen; // what a successful read gives: the value, the values, the subkey names, the dump
};

using Op = Step::Op;
using Kind = RegChange::Kind;

// Test texts are UTF-8, so names such as "Ärger" reach the store as real non-ASCII characters and
// the case-insensitive comparison of letters like Ä and ä is exercised.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Turns the expected lines of a step into the QStringList that run() compares against.
QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* text : list)
        out << utf8(text);
    return out;
}

// QByteArray(const char*) stops at the first zero byte, so the stored text has no terminator: "1"
// becomes the single byte 0x31 and is described as "name=1:31".
RegValue sz(const char* name, const char* text)
{
    return {utf8(name), regtype::Sz, QByteArray(text)};
}

// Each builder fills the Step aggregate in field order: op, key, value, changes, result, seen;
// fields a step does not use stay empty.
Step openKey(const char* key, RegResult result = regerr::Success)
{
    return {Op::OpenKey, utf8(key), {}, {}, result, {}};
}

Step createKey(const char* key, RegResult result = regerr::Success)
{
    return {Op::CreateKey, utf8(key), {}, {}, result, {}};
}

Step deleteKey(const char* key, RegResult result = regerr::Success)
{
    return {Op::DeleteKey, utf8(key), {}, {}, result, {}};
}

Step deleteTree(const char* key, RegResult result = regerr::Success)
{
    return {Op::DeleteTree, utf8(key), {}, {}, result, {}};
}

Step setValue(const char* key, const RegValue& value, RegResult result = regerr::Success)
{
    return {Op::SetValue, utf8(key), value, {}, result, {}};
}

Step setText(const char* key, const char* name, const char* text, RegResult result = regerr::Success)
{
    return setValue(key, sz(name, text), result);
}

// A value that is found, as "name=type:hex".
Step query(const char* key, const char* name, const char* seen)
{
    // Only the value name is read by run(), so type None and empty data are placeholders; the
    // found value must describe exactly as seen.
    return {Op::QueryValue, utf8(key), {utf8(name), regtype::None, {}}, {}, regerr::Success, texts({seen})};
}

// The expected code is compared with the out-parameter, and no value may come back.
Step queryFails(const char* key, const char* name, RegResult result)
{
    return {Op::QueryValue, utf8(key), {utf8(name), regtype::None, {}}, {}, result, {}};
}

Step deleteValue(const char* key, const char* name, RegResult result = regerr::Success)
{
    return {Op::DeleteValue, utf8(key), {utf8(name), regtype::None, {}}, {}, result, {}};
}

// On a failing result run() skips the comparison of the list, so callers pass {} there.
Step values(const char* key, std::initializer_list<const char*> seen, RegResult result = regerr::Success)
{
    return {Op::ListValues, utf8(key), {}, {}, result, texts(seen)};
}

Step subkeys(const char* key, std::initializer_list<const char*> seen, RegResult result = regerr::Success)
{
    return {Op::ListSubkeys, utf8(key), {}, {}, result, texts(seen)};
}

// Unlike values(), run() compares the snapshot's values even when the read fails, so a failing
// snapshot must carry no values at all.
Step snapshot(const char* key, std::initializer_list<const char*> seen, RegResult result = regerr::Success)
{
    return {Op::Snapshot, utf8(key), {}, {}, result, texts(seen)};
}

// As with snapshot(), the listed keys are compared whatever the result, so a failing read must
// give an empty tree.
Step tree(const char* key, std::initializer_list<const char*> seen, RegResult result = regerr::Success)
{
    return {Op::Tree, utf8(key), {}, {}, result, texts(seen)};
}

// No key of its own: every change carries its own path, and run() checks only the code applyBatch
// returns.
Step batch(std::vector<RegChange> changes, RegResult result = regerr::Success)
{
    return {Op::ApplyBatch, {}, {}, std::move(changes), result, {}};
}

// Compares the whole store as dumpStore() lays it out, which catches anything a step touched by
// accident.
Step dump(std::initializer_list<const char*> seen)
{
    return {Op::Dump, {}, {}, {}, regerr::Success, texts(seen)};
}

// Remember and Unchanged come in pairs: steps between them must leave the store exactly as it was,
// which is how refused operations are shown to change nothing.
Step remember()
{
    return {Op::Remember, {}, {}, {}, regerr::Success, {}};
}

Step unchanged()
{
    return {Op::Unchanged, {}, {}, {}, regerr::Success, {}};
}

// RegChange is filled as kind, key, value; a create needs only the path.
RegChange createChange(const char* key)
{
    return {Kind::CreateKey, utf8(key), {}};
}

RegChange deleteTreeChange(const char* key)
{
    return {Kind::DeleteTree, utf8(key), {}};
}

RegChange setChange(const char* key, const char* name, const char* text)
{
    return {Kind::SetValue, utf8(key), sz(name, text)};
}

RegChange deleteValueChange(const char* key, const char* name)
{
    // Only the name of the value is used to find what to delete.
    return {Kind::DeleteValue, utf8(key), {utf8(name), regtype::None, {}}};
}

// Type as a decimal number and data as lowercase hex: a Dword with bytes 0c 00 00 00 named Atddmo
// gives "Atddmo=4:0c000000", and an empty Sz gives "empty=1:".
QString describe(const RegValue& v)
{
    return QStringLiteral("%1=%2:%3").arg(v.name).arg(v.type).arg(QString::fromLatin1(v.data.toHex()));
}

// Names a step in failure traces by its operation, key and value name; e.g. a deleteKey of kKey
// reads deleteKey("Software\Morvane\HaltBox", "").
QString describe(const Step& step)
{
    static const char* const names[] = {"openKey",     "createKey",  "deleteKey",    "deleteTree",
                                        "queryValue",  "setValue",   "deleteValue",  "listValues",
                                        "listSubkeys", "applyBatch", "readSnapshot", "readTree",
                                        "dump",        "remember",   "unchanged"};
    // Catches a table shorter or longer than the enum, but not two entries swapped.
    static_assert(std::size(names) == static_cast<std::size_t>(Op::Unchanged) + 1);
    return QStringLiteral("%1(\"%2\", \"%3\")")
        .arg(QString::fromLatin1(names[static_cast<int>(step.op)]), step.key, step.value.name);
}

// Runs one step; remembered holds the store as Remember saw it.
void run(RegistryBackend& store, const Step& step, QStringList& remembered)
{
    // Most checks are EXPECT, so one wrong answer is reported and the case goes on with its later
    // steps.
    switch (step.op) {
    case Op::OpenKey:
        EXPECT_EQ(store.openKey(step.key), step.result);
        break;
    case Op::CreateKey:
        EXPECT_EQ(store.createKey(step.key), step.result);
        break;
    case Op::DeleteKey:
        EXPECT_EQ(store.deleteKey(step.key), step.result);
        break;
    case Op::DeleteTree:
        EXPECT_EQ(store.deleteTree(step.key), step.result);
        break;
    case Op::QueryValue: {
        // Set to something no store gives, so that a failure that leaves it unset is seen.
        RegResult rc = regerr::InvalidParameter;
        // rc starts as InvalidParameter, so a failure that never writes the code shows up as a
        // mismatch rather than passing by chance.
        const auto value = store.queryValue(step.key, step.value.name, &rc);
        if (step.result == regerr::Success) {
            // An ASSERT here only leaves run(); the Holds test checks HasFatalFailure afterwards
            // to stop the case.
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(QStringList{describe(*value)}, step.seen);
        } else {
            EXPECT_FALSE(value.has_value());
            EXPECT_EQ(rc, step.result);
        }
        // Without a place for the code, the same answer.
        EXPECT_EQ(store.queryValue(step.key, step.value.name).has_value(), step.result == regerr::Success);
        break;
    }
    case Op::SetValue:
        EXPECT_EQ(store.setValue(step.key, step.value), step.result);
        break;
    case Op::DeleteValue:
        EXPECT_EQ(store.deleteValue(step.key, step.value.name), step.result);
        break;
    // listed is only filled by the store; on failure its contents are not looked at.
    case Op::ListValues: {
        std::vector<RegValue> listed;
        EXPECT_EQ(store.listValues(step.key, listed), step.result);
        if (step.result == regerr::Success) {
            QStringList seen;
            for (const RegValue& v : listed)
                seen << describe(v);
            EXPECT_EQ(seen, step.seen);
        }
        break;
    }
    // Subkey names only, not full paths, and in the store's sorted order, which the cases fix as
    // case-insensitive.
    case Op::ListSubkeys: {
        QStringList listed;
        EXPECT_EQ(store.listSubkeys(step.key, listed), step.result);
        if (step.result == regerr::Success) {
            EXPECT_EQ(listed, step.seen);
        }
        break;
    }
    // The cases require a batch to be all or nothing: a refused change anywhere leaves the store
    // as Remember saw it.
    case Op::ApplyBatch:
        EXPECT_EQ(store.applyBatch(step.changes), step.result);
        break;
    case Op::Snapshot: {
        // The deadline is a steady_clock point five seconds ahead, ample for a local store; an
        // answer arriving later would show as a failed result.
        const RegSnapshot read =
            store.readSnapshot(step.key, std::chrono::steady_clock::now() + std::chrono::seconds(5));
        EXPECT_EQ(read.result, step.result);
        QStringList seen;
        for (const RegValue& v : read.values)
            seen << describe(v);
        EXPECT_EQ(seen, step.seen);
        break;
    }
    // Keys and their values are flattened into one list, so a single comparison checks which keys
    // are listed, their order, and which values sit under which key.
    case Op::Tree: {
        std::vector<RegKeyValues> keys;
        EXPECT_EQ(store.readTree(step.key, keys), step.result);
        QStringList seen;
        for (const RegKeyValues& key : keys) {
            seen << QStringLiteral("[%1]").arg(key.path);
            for (const RegValue& v : key.values)
                seen << describe(v);
        }
        EXPECT_EQ(seen, step.seen);
        break;
    }
    case Op::Dump:
        EXPECT_EQ(dumpStore(store), step.seen);
        break;
    // Overwrites any earlier remembered state; Unchanged always compares with the latest Remember.
    case Op::Remember:
        remembered = dumpStore(store);
        break;
    case Op::Unchanged:
        EXPECT_EQ(dumpStore(store), remembered);
        break;
    }
}

// ---- the cases -----------------------------------------------------------------------------

struct ContractCase
{
    // Used in the generated test name, so it may hold only letters, digits and underscores, as
    // googletest requires of parameter names.
    std::string name;
    std::vector<Step> steps;
};

// Prints only the name, so a failure message does not dump the whole list of steps.
void PrintTo(const ContractCase& c, std::ostream* os)
{
    *os << c.name;
}

// A key with some subkeys and values, for the cases that change or delete things.
const char* const kKey = "Software\\Morvane\\HaltBox";

// Three levels under kKey, each with one value; setValue on a key that is not there must create it
// and every key above it, which these steps rely on.
std::vector<Step> someKeys()
{
    return {
        setText(kKey, "keep", "1"),
        setText("Software\\Morvane\\HaltBox\\Old", "o", "1"),
        setText("Software\\Morvane\\HaltBox\\Old\\Deeper", "d", "1"),
    };
}

// A braced list cannot be an operand of a binary +, so the right side is spelled
// std::vector<Step>{...}; the left side is taken by value, copied and extended.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Batch example traced: keep is deleted though named KEEP, Old goes with Deeper, Later gets a,
// loses it with the tree, then gets b, so the dump shows Later holding only b=1:32.
std::vector<ContractCase> contractCases()
{
    // Order example: b, a, c are written, then A overwrites a in place with "2" and keeps the
    // first spelling "a"; c is deleted and d appended, giving b, a=1:32, d; after b is deleted, B
    // is a new value and goes last.
    std::vector<ContractCase> cases = {
        {"ANewStoreHoldsOnlyTheRoot",
         {openKey(""), values("", {}), subkeys("", {}), openKey("Software", regerr::FileNotFound),
          queryFails("", "x", regerr::FileNotFound), dump({"[]"})}},
        {"CreateKeyMakesEveryKeyOnThePath",
         {createKey(kKey), openKey("Software"), openKey("Software\\Morvane"), openKey(kKey),
          subkeys("", {"Software"}), subkeys("Software", {"Morvane"}), values(kKey, {}), createKey(kKey),
          createKey(""), dump({"[]", "[Software]", "[Software\\Morvane]", "[Software\\Morvane\\HaltBox]"})}},
        {"OneTrailingBackslashIsIgnored",
         {createKey("a\\b\\"), openKey("a\\b"), openKey("a\\"), subkeys("a\\", {"b"}),
          setText("a\\b\\", "v", "1"), query("a\\b", "v", "v=1:31"), values("a\\b\\", {"v=1:31"}),
          deleteValue("a\\b\\", "v"), deleteKey("a\\b\\"), subkeys("a", {})}},
        {"KeyNamesCompareWithoutCaseAndKeepTheirFirstCase",
         {createKey("Software\\Ärger"), setText("SOFTWARE\\äRGER\\Bar", "Name", "1"),
          setText("software\\ÄRGER\\bAR", "NAME", "2"), openKey("sOfTwArE\\äRgEr\\BAR"),
          subkeys("", {"Software"}), subkeys("software", {"Ärger"}), subkeys("SOFTWARE\\ärger", {"Bar"}),
          query("Software\\Ärger\\Bar", "name", "Name=1:32"),
          dump({"[]", "[Software]", "[Software\\Ärger]", "[Software\\Ärger\\Bar]", "Name=1:32"})}},
        {"ValueNamesCompareWithoutCaseAndKeepTheirFirstCase",
         {setText(kKey, "Atddmo", "1"),
          setValue(kKey, {utf8("ATDDMO"), regtype::Dword, QByteArray("\x0c\0\0\0", 4)}),
          query(kKey, "atddmo", "Atddmo=4:0c000000"), query(kKey, "ATDDMO", "Atddmo=4:0c000000"),
          setText(kKey, "Übel", "1"), query(kKey, "üBEL", "Übel=1:31"),
          values(kKey, {"Atddmo=4:0c000000", "Übel=1:31"}), deleteValue(kKey, "aTDDMO"),
          queryFails(kKey, "Atddmo", regerr::FileNotFound), values(kKey, {"Übel=1:31"})}},
        {"ValuesKeepTheOrderTheyWereFirstWrittenIn",
         {setText(kKey, "b", "1"), setText(kKey, "a", "1"), setText(kKey, "c", "1"), setText(kKey, "A", "2"),
          deleteValue(kKey, "c"), setText(kKey, "d", "1"), values(kKey, {"b=1:31", "a=1:32", "d=1:31"}),
          deleteValue(kKey, "b"), setText(kKey, "B", "3"), values(kKey, {"a=1:32", "d=1:31", "B=1:33"})}},
        {"SubkeysAreSortedWithoutCase",
         {createKey("Software\\Morvane\\HaltBox\\beta"), createKey("Software\\Morvane\\HaltBox\\Delta"),
          createKey("Software\\Morvane\\HaltBox\\alpha b"), createKey("Software\\Morvane\\HaltBox\\Alpha"),
          createKey("Software\\Morvane\\HaltBox\\gamma"),
          createKey("Software\\Morvane\\HaltBox\\Alpha\\Zeta"),
          subkeys(kKey, {"Alpha", "alpha b", "beta", "Delta", "gamma"}),
          subkeys("Software\\Morvane\\HaltBox\\ALPHA", {"Zeta"})}},
        {"ValuesKeepTheirTypeAndBytes",
         {setValue(kKey, {utf8("bin"), regtype::Binary, QByteArray("\0\x01\xff", 3)}),
          setValue(kKey, {utf8("empty"), regtype::Sz, QByteArray()}),
          setValue(kKey, {utf8("multi"), regtype::MultiSz, QByteArray("a\0b\0\0", 5)}),
          setValue(kKey, {utf8("qword"), regtype::Qword, QByteArray("\x01\0\0\0\0\0\0\x80", 8)}),
          setValue(kKey, {utf8("utf8"), regtype::Sz, QByteArray("\xc3\x84\0tail", 7)}),
          setValue(kKey, {utf8("other"), 0x1234, QByteArray("x")}),
          values(kKey, {"bin=3:0001ff", "empty=1:", "multi=7:6100620000", "qword=11:0100000000000080",
                        "utf8=1:c384007461696c", "other=4660:78"}),
          query(kKey, "bin", "bin=3:0001ff"), query(kKey, "empty", "empty=1:"),
          // A value written again takes the new type and bytes.
          setValue(kKey, {utf8("BIN"), regtype::Dword, QByteArray("\x01\0\0\0", 4)}),
          query(kKey, "bin", "bin=4:01000000")}},
        {"TheDefaultValueHasAnEmptyName",
         {setText(kKey, "", "d"), query(kKey, "", "=1:64"), values(kKey, {"=1:64"}), deleteValue(kKey, ""),
          queryFails(kKey, "", regerr::FileNotFound), values(kKey, {})}},
        {"TheRootHoldsValues",
         {setText("", "v", "1"), query("", "V", "v=1:31"), values("", {"v=1:31"}), deleteValue("", "v"),
          deleteValue("", "v", regerr::FileNotFound), values("", {})}},
        {"ReadingWhatIsNotThere",
         {setText(kKey, "x", "1"), openKey("Software\\Nothing", regerr::FileNotFound),
          openKey("Nothing\\Deeper", regerr::FileNotFound), queryFails(kKey, "y", regerr::FileNotFound),
          queryFails("Software\\Morvane\\HaltBox\\Sub", "x", regerr::FileNotFound),
          values("Software\\Nothing", {}, regerr::FileNotFound),
          subkeys("Software\\Nothing", {}, regerr::FileNotFound)}},
        {"DeletingAValueThatIsNotThere",
         {deleteValue(kKey, "x", regerr::FileNotFound), setText(kKey, "x", "1"),
          deleteValue(kKey, "y", regerr::FileNotFound),
          deleteValue("Software\\Morvane\\HaltBox\\Sub", "x", regerr::FileNotFound),
          values(kKey, {"x=1:31"})}},
        {"DeleteKeyRefusesAKeyWithSubkeys",
         someKeys() + std::vector<Step>{remember(),
                                        deleteKey("Software\\Morvane\\HaltBox\\Old", regerr::AccessDenied),
                                        deleteKey(kKey, regerr::AccessDenied), unchanged(),
                                        deleteKey("software\\morvane\\haltbox\\old\\DEEPER"),
                                        values("Software\\Morvane\\HaltBox\\Old", {"o=1:31"}),
                                        deleteKey("Software\\Morvane\\HaltBox\\Old"),
                                        openKey("Software\\Morvane\\HaltBox\\Old", regerr::FileNotFound),
                                        subkeys(kKey, {}), values(kKey, {"keep=1:31"})}},
        {"DeleteKeyOfAKeyThatIsNotThere",
         {deleteKey(kKey, regerr::FileNotFound), createKey(kKey),
          deleteKey("Software\\Morvane\\HaltBox\\Nope", regerr::FileNotFound),
          deleteTree("Software\\Morvane\\HaltBox\\Nope", regerr::FileNotFound), openKey(kKey)}},
        {"DeleteTreeTakesEverythingBelow",
         someKeys() +
             std::vector<Step>{setText("Software\\Morvane\\HaltBox\\Older", "z", "1"),
                               deleteTree("Software\\Morvane\\HaltBox\\OLD"), subkeys(kKey, {"Older"}),
                               openKey("Software\\Morvane\\HaltBox\\Old\\Deeper", regerr::FileNotFound),
                               query("Software\\Morvane\\HaltBox\\Older", "z", "z=1:31"),
                               // Keys made again under the old names hold nothing of the old ones.
                               createKey("Software\\Morvane\\HaltBox\\Old\\Deeper"),
                               values("Software\\Morvane\\HaltBox\\Old", {}),
                               values("Software\\Morvane\\HaltBox\\Old\\Deeper", {}), deleteTree("Software"),
                               dump({"[]"})}},
        {"TheRootIsNeverDeleted",
         someKeys() + std::vector<Step>{remember(), deleteKey("", regerr::AccessDenied),
                                        deleteTree("", regerr::AccessDenied),
                                        batch({deleteTreeChange("")}, regerr::AccessDenied), unchanged()}},
        {"ABatchAppliesEveryChangeInItsOrder",
         someKeys() +
             std::vector<Step>{
                 batch({setChange(kKey, "new", "2"), deleteValueChange(kKey, "KEEP"),
                        deleteTreeChange("Software\\Morvane\\HaltBox\\Old"),
                        createChange("Software\\Morvane\\HaltBox\\Made"),
                        setChange("Software\\Later", "a", "1"), deleteTreeChange("Software\\Later"),
                        setChange("Software\\Later", "b", "2"), setChange("", "root", "3")}),
                 dump({"[]", "root=1:33", "[Software]", "[Software\\Later]", "b=1:32", "[Software\\Morvane]",
                       "[Software\\Morvane\\HaltBox]", "new=1:32", "[Software\\Morvane\\HaltBox\\Made]"})}},
        {"DeletingWhatIsNotThereIsNoFailureInABatch",
         someKeys() +
             std::vector<Step>{
                 batch({deleteValueChange(kKey, "missing"), deleteValueChange("Software\\Missing", "x"),
                        deleteTreeChange("Software\\Missing"), setChange(kKey, "after", "1")}),
                 values(kKey, {"keep=1:31", "after=1:31"})}},
        {"ABatchWithABadPathChangesNothing",
         someKeys() + std::vector<Step>{remember(),
                                        batch({setChange(kKey, "new", "2"), deleteValueChange(kKey, "keep"),
                                               deleteTreeChange("Software\\Morvane\\HaltBox\\Old"),
                                               createChange("Software\\Morvane\\HaltBox\\Made"),
                                               setChange("Software\\\\Bad", "x", "1")},
                                              regerr::BadPathname),
                                        unchanged()}},
        {"ABatchThatDeletesTheRootChangesNothing",
         someKeys() + std::vector<Step>{remember(),
                                        batch({setChange(kKey, "new", "2"), deleteValueChange(kKey, "keep"),
                                               deleteTreeChange("Software\\Morvane\\HaltBox\\Old"),
                                               deleteTreeChange("")},
                                              regerr::AccessDenied),
                                        unchanged()}},
        {"AnEmptyBatch", {batch({}), dump({"[]"})}},
        {"ASnapshotHoldsEveryValueOfTheKey",
         {snapshot(kKey, {}, regerr::FileNotFound), snapshot("", {}), setText(kKey, "b", "1"),
          setText(kKey, "A", "2"), setText("Software\\Morvane\\HaltBox\\Sub", "s", "3"),
          snapshot("software\\MORVANE\\haltbox", {"b=1:31", "A=1:32"}),
          snapshot("Software\\Nothing", {}, regerr::FileNotFound)}},
        {"ATreeListsEachKeyBeforeItsSubkeysInTheirOrder",
         {tree("", {"[]"}), tree(kKey, {}, regerr::FileNotFound),
          setText("Software\\Morvane\\HaltBox\\beta", "b", "1"),
          createKey("software\\morvane\\haltbox\\Alpha\\Zeta"),
          setText("SOFTWARE\\MORVANE\\HALTBOX", "k", "2"), setText("Software\\Other", "o", "3"),
          tree("software\\morvane\\HALTBOX",
               {"[Software\\Morvane\\HaltBox]", "k=1:32", "[Software\\Morvane\\HaltBox\\Alpha]",
                "[Software\\Morvane\\HaltBox\\Alpha\\Zeta]", "[Software\\Morvane\\HaltBox\\beta]", "b=1:31"}),
          tree("", {"[]", "[Software]", "[Software\\Morvane]", "[Software\\Morvane\\HaltBox]", "k=1:32",
                    "[Software\\Morvane\\HaltBox\\Alpha]", "[Software\\Morvane\\HaltBox\\Alpha\\Zeta]",
                    "[Software\\Morvane\\HaltBox\\beta]", "b=1:31", "[Software\\Other]", "o=1:33"})}},
    };

    // A path with an empty key name is refused by every operation, and changes nothing.
    const std::pair<const char*, const char*> badPaths[] = {
        {"OnlyABackslash", "\\"},
        {"LeadingBackslash", "\\a"},
        {"EmptyNameInside", "a\\\\b"},
        {"TwoTrailingBackslashes", "a\\b\\\\"},
    };
    // Each bad path becomes its own case, BadPath_<name>; a\b holds a value first, so Unchanged
    // would catch a refused call that still altered it. One trailing backslash is accepted (see
    // OneTrailingBackslashIsIgnored), but two are not.
    for (const auto& [name, path] : badPaths) {
        // Every operation, and each kind of batch change, must answer BadPathname for the same
        // path.
        cases.push_back(
            {std::string("BadPath_") + name,
             {setText("a\\b", "v", "1"), remember(), openKey(path, regerr::BadPathname),
              createKey(path, regerr::BadPathname), deleteKey(path, regerr::BadPathname),
              deleteTree(path, regerr::BadPathname), setText(path, "v", "2", regerr::BadPathname),
              queryFails(path, "v", regerr::BadPathname), deleteValue(path, "v", regerr::BadPathname),
              values(path, {}, regerr::BadPathname), subkeys(path, {}, regerr::BadPathname),
              batch({createChange(path)}, regerr::BadPathname),
              batch({setChange(path, "v", "2")}, regerr::BadPathname),
              batch({deleteTreeChange(path)}, regerr::BadPathname),
              batch({deleteValueChange(path, "v")}, regerr::BadPathname),
              snapshot(path, {}, regerr::BadPathname), tree(path, {}, regerr::BadPathname), unchanged()}});
    }
    return cases;
}

// ---- the test ------------------------------------------------------------------------------

class RegistryContract : public ::testing::TestWithParam<std::tuple<Backend, ContractCase>>
{
protected:
    // googletest makes a new fixture for each test, so each test gets a fresh folder from the
    // XXXXXX template, removed when the fixture is destroyed.
    QTemporaryDir dir{processTempDir() + QStringLiteral("/contract-XXXXXX")};
};

TEST_P(RegistryContract, Holds)
{
    const auto& [backend, contractCase] = GetParam();
    // Without a folder the SQLite store would fail for a reason that has nothing to do with the
    // case being checked.
    ASSERT_TRUE(dir.isValid());
    // A new, empty store for each backend and case; it is destroyed at the end of the body, before
    // the fixture removes its folder.
    const std::unique_ptr<RegistryBackend> store = backend.make(dir.path());
    QStringList remembered;
    for (std::size_t i = 0; i < contractCase.steps.size(); ++i) {
        const Step& step = contractCase.steps[i];
        // Steps are numbered from 1 in the trace, e.g. "step 3: openKey("a\b", "")", so a failure
        // points at the step in the case's list.
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(i + 1).arg(describe(step)).toStdString());
        run(*store, step, remembered);
        // Stops after a fatal failure inside run(), so later steps are not checked against a store
        // in an unexpected state.
        if (HasFatalFailure())
            return;
    }
}

// Test names such as "Sqlite_TheRootIsNeverDeleted".
std::string caseName(const ::testing::TestParamInfo<std::tuple<Backend, ContractCase>>& param)
{
    // The backend and case names joined by an underscore, e.g. "Memory_BadPath_OnlyABackslash";
    // each pair is unique, as googletest requires.
    return std::string(std::get<0>(param.param).name) + '_' + std::get<1>(param.param).name;
}

// Combine runs every case against every backend: two backends times 23 listed cases plus 4
// bad-path cases gives 54 tests.
INSTANTIATE_TEST_SUITE_P(EveryBackend, RegistryContract,
                         ::testing::Combine(::testing::ValuesIn(backends()),
                                            ::testing::ValuesIn(contractCases())),
                         caseName);

} // namespace
