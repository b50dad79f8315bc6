#pragma once

// A temporary folder for folder-clearing tests, with a guard: a test can only hand the clearing
// paths inside it. Any other path is refused and fails the test, so no test can ever remove a file
// outside its own temporary folder.
#include "platform/folder_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace haltbox::test {

// A list of texts written as plain literals.
inline QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromUtf8(n);
    return out;
}

class ClearingSandbox
{
public:
    ClearingSandbox() : m_dir(QDir::tempPath() + QStringLiteral("/haltbox-clearing-XXXXXX"))
    {
        m_root = m_dir.path();
    }

    bool isValid() const { return m_dir.isValid(); }
    // The absolute path of `relative` inside the sandbox.
    QString path(const QString& relative) const { return m_root + u'/' + relative; }

    // True when `path` lies inside the sandbox (or names a relative or empty entry, which the
    // clearing never opens).
    bool allows(const QString& candidate) const
    {
        if (!candidate.startsWith(u'/'))
            return true;
        const QString clean = QDir::cleanPath(candidate);
        return clean.startsWith(m_root + u'/');
    }

    // openFolderForClearing, behind the guard.
    std::shared_ptr<OpenFolder> open(const QString& candidate, int* error = nullptr) const
    {
        if (!allows(candidate)) {
            ADD_FAILURE() << "refused a path outside the test's folder: " << candidate.toStdString();
            return nullptr;
        }
        return openFolderForClearing(candidate, error);
    }

    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    void makeFile(const QString& relative, const QByteArray& content = "data") const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(content);
    }
    void makeLink(const QString& target, const QString& relative) const
    {
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }
    bool exists(const QString& relative) const
    {
        // A link counts as itself, whatever it points to.
        return QFileInfo(path(relative)).isSymLink() || QFileInfo::exists(path(relative));
    }
    // The names in a folder of the sandbox, hidden ones and links included, sorted.
    QStringList entries(const QString& relative) const
    {
        QStringList names =
            QDir(path(relative))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        return names;
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
};

} // namespace haltbox::test
