/*
 * Keeps recorded values in one process-wide table keyed by lower-cased application and value names
 * joined by a backslash, so lookups ignore case; only ScopedUserValue fills it.
 */
#include "platform/user_registry.h"

#include <QHash>

namespace platform {
namespace {

QHash<QString, QString>& values()
{
    static QHash<QString, QString> table;
    return table;
}

// Registry names are compared without regard to case.
QString keyOf(const QString& appName, const QString& name)
{
    return appName.toLower() + QLatin1Char('\\') + name.toLower();
}

}  // namespace

std::optional<QString> readUserValue(const QString& appName, const QString& name)
{
    const auto it = values().constFind(keyOf(appName, name));
    if (it == values().constEnd())
        return std::nullopt;
    return *it;
}

ScopedUserValue::ScopedUserValue(const QString& appName, const QString& name, const QString& value)
    : m_key(keyOf(appName, name))
{
    // Any value already under the key is remembered, so the destructor restores it, or removes the
    // key when there was none.
    const auto it = values().constFind(m_key);
    if (it != values().constEnd())
        m_saved = *it;
    values().insert(m_key, value);
}

ScopedUserValue::~ScopedUserValue()
{
    if (m_saved)
        values().insert(m_key, *m_saved);
    else
        values().remove(m_key);
}

}  // namespace platform
