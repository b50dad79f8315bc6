// Fuzzes the registry file reader: it must never crash, every error must name a line, and whatever
// it accepts must come back unchanged when written out as a registry file and read again.
#include "settings/reg_file.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace haltbox;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameChange(const RegChange& a, const RegChange& b)
{
    return a.kind == b.kind && a.keyPath == b.keyPath && a.value.name == b.value.name &&
           a.value.type == b.value.type && a.value.data == b.value.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RegFileParse parsed = parseRegFile(bytes);
    if (!parsed.ok()) {
        check(parsed.errorLine > 0 && parsed.changes.empty() && !parsed.error.isEmpty());
        return 0;
    }

    // The keys and values as an export would hold them, and the changes their file must give back.
    std::vector<RegFileKey> keys;
    std::vector<RegChange> expected;
    for (const RegChange& change : parsed.changes) {
        if (change.kind == RegChange::Kind::CreateKey) {
            keys.push_back({change.keyPath, {}});
            expected.push_back(change);
        } else if (change.kind == RegChange::Kind::SetValue) {
            check(!keys.empty());
            if (keys.back().path != change.keyPath) {
                keys.push_back({change.keyPath, {}});
                expected.push_back({RegChange::Kind::CreateKey, change.keyPath, {}});
            }
            keys.back().values.push_back(change.value);
            expected.push_back(change);
        }
    }
    QByteArray written;
    check(writeRegFile(keys, written));
    const RegFileParse again = parseRegFile(written);
    check(again.ok() && again.changes.size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        check(sameChange(again.changes[i], expected[i]));
    return 0;
}
