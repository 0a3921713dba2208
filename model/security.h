#pragma once

// Securities met while reading investment statements, kept for the whole run so that a
// transaction that names a security only by identifier (OFX) or only by name (QIF, CSV)
// can be completed from an earlier mention.

#include <QList>
#include <QString>

class TSecurity {
public:
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};

// Keyed entries in registration order; keys are compared without regard to case. Owns
// its entries.
class TSecuritiesRegistry {
public:
    TSecuritiesRegistry() = default;
    ~TSecuritiesRegistry();
    TSecuritiesRegistry(const TSecuritiesRegistry&) = delete;
    TSecuritiesRegistry& operator=(const TSecuritiesRegistry&) = delete;

    int Count() const { return static_cast<int>(m_entries.size()); }
    TSecurity* At(int index) const { return m_entries.at(index).security; }
    QString KeyAt(int index) const { return m_entries.at(index).key; }
    TSecurity* Find(const QString& key) const;  // none when the key is not registered
    // Appends a new, empty entry under key; the caller checked that it is not there.
    TSecurity* Add(const QString& key);

private:
    struct Entry {
        QString key;
        TSecurity* security;
    };
    QList<Entry> m_entries;
};

// The registry, created on first use.
TSecuritiesRegistry* SecuritiesRegistry();
// The registry when something has created it, else none.
TSecuritiesRegistry* ExistingSecuritiesRegistry();
// Frees the registry and every entry; the next use starts a new one.
void FreeSecuritiesRegistry();

// OFX: keyed by the upper-case type (empty means "INTERNAL"), ":" and the identifier;
// name and ticker are replaced by the given ones, also when empty.
TSecurity* RegisterSecurityById(const QString& UniqueID, const QString& UniqueIDType, const QString& Name,
                                const QString& Ticker);
// QIF: keyed by the upper-case trimmed name; a new entry gets its 1-based position as ID.
// The entry registered under a name key, or a new one numbered by its 1-based position with
// the type "INTERNAL".
TSecurity* FindOrAddSecurityByNameKey(const QString& key);
TSecurity* RegisterSecurityByNameTickerType(const QString& Name, const QString& Ticker, const QString& SecurityType);
