/*
 * Keeps one process-wide registry of securities in g_securities. SecuritiesRegistry creates it on
 * first use, and FreeSecuritiesRegistry deletes it and clears the pointer so the next call starts
 * an empty one. Each registration function looks its key up with Find and, when nothing is found,
 * calls Add; the new entry's ID is Count() read after the append, so the third entry gets "3".
 * RegisterSecurityById keys by type and identifier and always overwrites the name and ticker.
 * RegisterSecurityByNameTickerType keys by the trimmed upper-case name and keeps an earlier ticker
 * when it is given an empty one.
 */
#include "model/security.h"

#include "model/parse_text.h"
#include "model/parsed_account.h"

namespace {

TSecuritiesRegistry* g_securities = nullptr;

}  // namespace

TSecuritiesRegistry::~TSecuritiesRegistry()
{
    // The registry owns each TSecurity it handed out, so pointers returned earlier dangle after
    // FreeSecuritiesRegistry.
    for (const Entry& entry : m_entries)
        delete entry.security;
}

TSecurity* TSecuritiesRegistry::Find(const QString& key) const
{
    for (const Entry& entry : m_entries) {
        // A linear scan in registration order that ignores case; the first entry whose key matches
        // wins.
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return entry.security;
    }
    return nullptr;
}

TSecurity* TSecuritiesRegistry::Add(const QString& key)
{
    auto* security = new TSecurity;
    m_entries.append(Entry{key, security});
    return security;
}

TSecuritiesRegistry* SecuritiesRegistry()
{
    if (!g_securities) {
        AccountRegistry();  // makes sure the model's end-of-process clean-up is in place
        g_securities = new TSecuritiesRegistry;
    }
    return g_securities;
}

TSecuritiesRegistry* ExistingSecuritiesRegistry()
{
    return g_securities;
}

void FreeSecuritiesRegistry()
{
    delete g_securities;
    g_securities = nullptr;
}

TSecurity* RegisterSecurityById(const QString& UniqueID, const QString& UniqueIDType, const QString& Name,
                                const QString& Ticker)
{
    const QString type = UniqueIDType.isEmpty() ? QStringLiteral("INTERNAL") : UniqueIDType;
    const QString key = type.toUpper() + QLatin1Char(':') + UniqueID;
    TSecuritiesRegistry* registry = SecuritiesRegistry();
    TSecurity* security = registry->Find(key);
    if (!security) {
        security = registry->Add(key);
        // Numbering by Count() after Add makes IDs 1-based and unique only while no entry is
        // removed.
        security->ID = QString::number(registry->Count());
        security->TypeID = type;
    }
    security->Name = Name;
    security->Ticker = Ticker;
    return security;
}

TSecurity* FindOrAddSecurityByNameKey(const QString& key)
{
    TSecuritiesRegistry* registry = SecuritiesRegistry();
    TSecurity* security = registry->Find(key);
    if (!security) {
        security = registry->Add(key);
        security->ID = QString::number(registry->Count());
        security->TypeID = QStringLiteral("INTERNAL");
    }
    return security;
}

TSecurity* RegisterSecurityByNameTickerType(const QString& Name, const QString& Ticker, const QString& SecurityType)
{
    TSecurity* security = FindOrAddSecurityByNameKey(parsetext::trimControls(Name.toUpper()));
    security->Name = Name;
    if (!Ticker.isEmpty())
        security->Ticker = Ticker;
    // The given type replaces "INTERNAL" even on a new entry, and also when it is empty.
    security->TypeID = SecurityType;
    return security;
}
