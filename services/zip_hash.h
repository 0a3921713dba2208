#pragma once

// String-keyed chained hash tables that index the entries of a zip archive. Keys are
// compared exactly (case counts). The bucket count starts at 8 and doubles as soon as the
// entry count reaches it, so chains stay short; lookups hash once and compare the stored
// hash before the key.

#include <QString>
#include <QStringList>

#include <vector>

// Base of the objects a THashObject can own.
class TObjectBase {
public:
    virtual ~TObjectBase() = default;
};

struct THashEntry {
    virtual ~THashEntry() = default;
    THashEntry* Next = nullptr;
    quint32 Hash = 0;
    QString Key;
};

struct THashIntEntry : THashEntry {
    qint32 Value = 0;
};

struct THashObjectEntry : THashEntry {
    ~THashObjectEntry() override;
    bool FreeOnDestroy = false;
    TObjectBase* Value = nullptr;
};

class THash {
public:
    THash();
    virtual ~THash();
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;

    bool KeyExists(const QString& key) const { return Find(key) != nullptr; }
    bool Exist(const QString& key) const { return KeyExists(key); }
    void DeleteKey(const QString& key);
    // Keys bucket by bucket, each chain from its head; with startKey only those beginning with it.
    QStringList Keys() const;
    QStringList Keys(const QString& startKey) const;
    int Count() const { return m_fieldCount; }
    int BucketCount() const { return static_cast<int>(m_fieldMaxValue) + 1; }

    static quint32 HashOf(const QString& key);

protected:
    THashEntry* Find(const QString& key) const;
    // Grows first when the entry count has reached the bucket count, then finds or adds.
    THashEntry* FindOrAdd(const QString& key);
    void Grow(int factor = 2);
    // The entry kind of the table; the plain table stores nothing.
    virtual THashEntry* CreateEntry() { return nullptr; }

private:
    std::vector<THashEntry*> m_fields;
    quint32 m_fieldMaxValue = 7;
    int m_fieldCount = 0;
    int m_maxCapacity = -1;  // no limit
};

class THashInteger : public THash {
public:
    qint32 GetValue(const QString& key) const;  // 0 when missing
    void SetValue(const QString& key, qint32 value);

protected:
    THashEntry* CreateEntry() override { return new THashIntEntry; }
};

// Text key to object; owns its objects unless created with freeOnDestroy false.
class THashObject : public THash {
public:
    explicit THashObject(bool freeOnDestroy = true) : m_freeOnDestroy(freeOnDestroy) {}
    TObjectBase* GetValue(const QString& key) const;  // none when missing
    // An owned object already stored under the key is freed first.
    void SetValue(const QString& key, TObjectBase* value);

protected:
    THashEntry* CreateEntry() override;

private:
    bool m_freeOnDestroy;
};

// A THashObject indexed by integers, each stored under its decimal text.
class TObjectArray : public THashObject {
public:
    explicit TObjectArray(bool freeOnDestroy = true) : THashObject(freeOnDestroy) {}
    TObjectBase* GetValue(int index) const { return THashObject::GetValue(QString::number(index)); }
    void SetValue(int index, TObjectBase* value) { THashObject::SetValue(QString::number(index), value); }
    bool KeyExists(int index) const { return THash::KeyExists(QString::number(index)); }
    void Delete(int index) { DeleteKey(QString::number(index)); }
};
