#pragma once

#include <utility>

namespace platform {

// Replaces a process-wide value for the lifetime of the guard and puts the old one back,
// so a test can install a fake (clock, regional settings, prompter...) without leaking it.
template <class T>
class ScopedOverride {
public:
    ScopedOverride(T& slot, T value) : m_slot(slot), m_saved(std::exchange(slot, std::move(value))) {}
    ~ScopedOverride() { m_slot = std::move(m_saved); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    T& m_slot;
    T m_saved;
};

}  // namespace platform
