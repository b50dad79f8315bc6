#pragma once

#include "platform/shell.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace haltbox::test {

// A desktop shell that records what it was asked to open and which types it was asked about, and
// gives scripted answers.
class FakeShell final : public Shell
{
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeed;
    }
    Opener openerFor(const QString& mimeType) override
    {
        askedFor << mimeType;
        return opener;
    }

    QList<QUrl> opened;
    bool succeed = true;
    QStringList askedFor;
    Opener opener = Opener::Found;
};

} // namespace haltbox::test
