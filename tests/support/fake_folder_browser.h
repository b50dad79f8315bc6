#pragma once

#include "platform/folder_browser.h"

#include <QString>
#include <QStringList>

namespace haltbox::test {

// A folder browser that records the titles it was opened with and answers `answer` (empty: the
// user cancelled).
class FakeFolderBrowser final : public FolderBrowser
{
public:
    QString browseForFolder(const QString& title, QWidget*) override
    {
        titles << title;
        return answer;
    }

    QStringList titles;
    QString answer;
};

} // namespace haltbox::test
