#pragma once

// The window a test creates, and its controls found by their object names.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace testenv {

template <class Window>
class WindowControls {
protected:
    // The control of type T named name; a missing one fails the test and gives none.
    template <class T>
    T* control(const char* name) const
    {
        T* found = m_window->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<Window> m_window;
};

}  // namespace testenv
