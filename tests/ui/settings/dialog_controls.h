#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace haltbox::test {

// The control of that name in a window, found by its object name as the end-to-end runs find it. A
// name that the window does not hold stops the test program with the name.
template <typename T> T* control(const QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        ADD_FAILURE() << "no control " << name << " of that type in " << window.objectName().toStdString();
        std::abort();
    }
    return found;
}

} // namespace haltbox::test
