#pragma once

// The few per-user values that an installer leaves behind for the program. This desktop
// keeps no such registry, so every value reads as absent unless a test records one.

#include <QString>

#include <optional>

namespace platform {

// The text value `name` under the application's key `appName`, when one is recorded.
std::optional<QString> readUserValue(const QString& appName, const QString& name);

// Records a value for the lifetime of the guard (tests only).
class ScopedUserValue {
public:
    ScopedUserValue(const QString& appName, const QString& name, const QString& value);
    ~ScopedUserValue();
    ScopedUserValue(const ScopedUserValue&) = delete;
    ScopedUserValue& operator=(const ScopedUserValue&) = delete;

private:
    QString m_key;
    std::optional<QString> m_saved;
};

}  // namespace platform
