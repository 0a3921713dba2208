/*
 * Implements the chained hash tables. Each bucket holds a singly linked list of entries with new
 * ones pushed at its head, and an entry's bucket is its stored hash masked by the bucket count
 * minus one. Subclasses pick the entry kind through CreateEntry and reach its value through Find
 * and FindOrAdd. The table deletes its entries, and object entries delete their value when
 * flagged.
 */
#include "services/zip_hash.h"

THashObjectEntry::~THashObjectEntry()
{
    if (FreeOnDestroy)
        delete Value;
}

THash::THash() : m_fields(8, nullptr) {}

THash::~THash()
{
    for (THashEntry* head : m_fields) {
        while (head) {
            THashEntry* next = head->Next;
            delete head;
            head = next;
        }
    }
}

quint32 THash::HashOf(const QString& key)
{
    // Example: "ab" gives h = 97*33 + 98 = 3299, then 3299 + 103 = 3402, which lands in bucket
    // 3402 & 7 = 2 of 8; the arithmetic wraps modulo 2^32.
    quint32 h = 0;
    for (const QChar c : key)
        h = h * 33u + c.unicode();
    return h + (h >> 5);
}

THashEntry* THash::Find(const QString& key) const
{
    const quint32 hash = HashOf(key);
    for (THashEntry* e = m_fields[hash & m_fieldMaxValue]; e; e = e->Next) {
        if (e->Hash == hash && e->Key == key)
            return e;
    }
    return nullptr;
}

THashEntry* THash::FindOrAdd(const QString& key)
{
    // Grows before looking up, so even finding an existing key can double the table: with 8
    // entries in 8 buckets, the next call grows it to 16.
    if (static_cast<quint32>(m_fieldCount) > m_fieldMaxValue)
        Grow(2);
    if (THashEntry* found = Find(key))
        return found;
    THashEntry* entry = CreateEntry();
    // The plain THash stores nothing, so it returns none here.
    if (!entry)
        return nullptr;
    entry->Hash = HashOf(key);
    entry->Key = key;
    THashEntry*& head = m_fields[entry->Hash & m_fieldMaxValue];
    entry->Next = head;
    head = entry;
    ++m_fieldCount;
    return entry;
}

void THash::Grow(int factor)
{
    const size_t oldCount = m_fields.size();
    const size_t newCount = oldCount * static_cast<size_t>(factor);
    // A factor below 2, or a size past m_maxCapacity, leaves the table as it is.
    if (factor < 2 || (m_maxCapacity != -1 && newCount > static_cast<size_t>(m_maxCapacity)))
        return;
    m_fields.resize(newCount, nullptr);
    m_fieldMaxValue = static_cast<quint32>(newCount - 1);
    // Entries only ever move to buckets past the old ones, so each old chain is walked once.
    for (size_t i = 0; i < oldCount; ++i) {
        THashEntry** link = &m_fields[i];
        while (THashEntry* e = *link) {
            const size_t bucket = e->Hash & m_fieldMaxValue;
            // Entries that stay are stepped over; moved ones are unlinked and pushed onto the head
            // of their new bucket.
            if (bucket == i) {
                link = &e->Next;
                continue;
            }
            *link = e->Next;
            e->Next = m_fields[bucket];
            m_fields[bucket] = e;
        }
    }
}

void THash::DeleteKey(const QString& key)
{
    const quint32 hash = HashOf(key);
    for (THashEntry** link = &m_fields[hash & m_fieldMaxValue]; *link; link = &(*link)->Next) {
        THashEntry* e = *link;
        if (e->Hash == hash && e->Key == key) {
            *link = e->Next;
            delete e;
            --m_fieldCount;
            return;
        }
    }
}

QStringList THash::Keys() const
{
    QStringList keys;
    keys.reserve(m_fieldCount);
    for (const THashEntry* head : m_fields) {
        for (const THashEntry* e = head; e; e = e->Next)
            keys.append(e->Key);
    }
    return keys;
}

QStringList THash::Keys(const QString& startKey) const
{
    QStringList keys;
    for (const THashEntry* head : m_fields) {
        for (const THashEntry* e = head; e; e = e->Next) {
            if (e->Key.startsWith(startKey))
                keys.append(e->Key);
        }
    }
    return keys;
}

qint32 THashInteger::GetValue(const QString& key) const
{
    const auto* e = static_cast<const THashIntEntry*>(Find(key));
    return e ? e->Value : 0;
}

void THashInteger::SetValue(const QString& key, qint32 value)
{
    static_cast<THashIntEntry*>(FindOrAdd(key))->Value = value;
}

THashEntry* THashObject::CreateEntry()
{
    auto* entry = new THashObjectEntry;
    // The flag is copied into each entry, so the entry's destructor knows whether it owns its
    // value.
    entry->FreeOnDestroy = m_freeOnDestroy;
    return entry;
}

TObjectBase* THashObject::GetValue(const QString& key) const
{
    const auto* e = static_cast<const THashObjectEntry*>(Find(key));
    return e ? e->Value : nullptr;
}

void THashObject::SetValue(const QString& key, TObjectBase* value)
{
    auto* e = static_cast<THashObjectEntry*>(FindOrAdd(key));
    // Storing the same pointer again keeps it alive.
    if (e->Value && e->FreeOnDestroy && e->Value != value)
        delete e->Value;
    e->Value = value;
}
