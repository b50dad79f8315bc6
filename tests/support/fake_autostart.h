#pragma once

#include "platform/autostart.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace haltbox::test {

// A start-up entry that records what it was asked, and fails when told to.
class FakeAutostart final : public Autostart
{
public:
    bool enable(const QString& switches, QString* error) override
    {
        calls << QStringLiteral("enable") + switches;
        if (fail && error != nullptr)
            *error = QStringLiteral("/cfg/autostart/haltbox.desktop: No space left on device");
        if (!fail)
            entry = switches;
        return !fail;
    }
    bool disable(QString* error) override
    {
        calls << QStringLiteral("disable");
        if (fail && error != nullptr)
            *error = QStringLiteral("read-only");
        if (!fail)
            entry.reset();
        return !fail;
    }
    std::optional<QString> current() const override { return entry; }

    QStringList calls;
    std::optional<QString> entry;
    bool fail = false;
};

} // namespace haltbox::test
