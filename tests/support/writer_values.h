#pragma once

#include <QString>

namespace haltbox::test {

// Where the writer program puts its values, and the text it stores under each name.
inline QString writerKey()
{
    return QStringLiteral("Software\\Morvane\\HaltBox\\Written");
}

inline QString writerText(const QString& name)
{
    return QString(name + QStringLiteral(" \u00e9\u4e2d;")).repeated(12);
}

} // namespace haltbox::test
