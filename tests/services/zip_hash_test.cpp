// The string-keyed hash tables under the zip entry index.
#include "services/zip_hash.h"

#include <gtest/gtest.h>

namespace {

// Exposes the growth step of FindOrAdd to the test.
class ProbeTable : public THashInteger {
public:
    // FindOrAdd is protected in THashInteger; this wrapper lets a test call it without setting a
    // value.
    void findOrAdd(const QString& key) { FindOrAdd(key); }
};

TEST(ZipHash, HashMultipliesBy33AndFoldsInTheHighBits)
{
    EXPECT_EQ(THash::HashOf(""), 0u);
    // 97 >> 5 is 3, so "a" hashes to 100.
    EXPECT_EQ(THash::HashOf("a"), 97u + (97u >> 5));
    const quint32 ab = 97u * 33u + 98u;
    // 3299 plus 3299 >> 5 (which is 103) gives 3402.
    EXPECT_EQ(THash::HashOf("ab"), ab + (ab >> 5));
    // Unsigned 32-bit wrap-around on long keys.
    quint32 h = 0;
    // Forty code units of 0xFFFF overflow 32 bits many times; the reference loop wraps the same
    // way because it uses quint32.
    const QString key = QString(40, QChar(0xFFFF));
    for (int i = 0; i < key.size(); ++i)
        h = h * 33u + 0xFFFFu;
    EXPECT_EQ(THash::HashOf(key), h + (h >> 5));
}

TEST(ZipHash, GrowsWhenTheCountReachesTheBucketCount)
{
    THashInteger table;
    for (int i = 0; i < 8; ++i)
        table.SetValue(QString::number(i), i);
    // A new table starts with 8 buckets, and 8 keys do not yet grow it.
    EXPECT_EQ(table.BucketCount(), 8);
    // The ninth insertion finds the count equal to the bucket count and doubles the buckets to 16.
    table.SetValue("8", 8);
    EXPECT_EQ(table.BucketCount(), 16);
    EXPECT_EQ(table.Count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(table.GetValue(QString::number(i)), i);
}

TEST(ZipHash, GrowsAlsoWhenTheNinthOperationOnlyFindsAnExistingKey)
{
    ProbeTable table;
    for (int i = 0; i < 8; ++i)
        table.SetValue(QString::number(i), i);
    // The key already exists, yet the call still doubles the buckets because growth is checked
    // before the lookup; the count stays 8.
    table.findOrAdd("3");
    EXPECT_EQ(table.BucketCount(), 16);
    EXPECT_EQ(table.Count(), 8);
    EXPECT_EQ(table.GetValue("3"), 3);
}

TEST(ZipHash, KeepsManyKeysFindableAndDeletable)
{
    THashInteger table;
    for (int i = 0; i < 5000; ++i)
        table.SetValue(QStringLiteral("key%1").arg(i), i);
    // Doubling from 8 reaches 4096, and a count of 4096 doubles it once more to 8192.
    EXPECT_EQ(table.BucketCount(), 8192);
    for (int i = 0; i < 5000; i += 2)
        table.DeleteKey(QStringLiteral("key%1").arg(i));
    EXPECT_EQ(table.Count(), 2500);
    EXPECT_FALSE(table.Exist("key10"));
    // A missing key reads as 0.
    EXPECT_EQ(table.GetValue("key10"), 0);
    EXPECT_EQ(table.GetValue("key11"), 11);
    EXPECT_EQ(table.Keys().size(), 2500);
    // A prefix match: key49 itself, the odd keys from key490 to key499, and the odd keys from
    // key4900 to key4999.
    EXPECT_EQ(table.Keys("key49").size(), 1 + 5 + 50);  // odd ones kept: key49, key49x, key49xx
    table.DeleteKey("absent");
    EXPECT_EQ(table.Count(), 2500);
}

TEST(ZipHash, KeysCompareExactly)
{
    THashInteger table;
    table.SetValue("Key", 1);
    EXPECT_FALSE(table.KeyExists("key"));
    EXPECT_TRUE(table.KeyExists("Key"));
}

// Counts live instances through a shared int, so a test can see which objects a table has freed.
class Counted : public TObjectBase {
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() override { --m_alive; }

private:
    int& m_alive;
};

TEST(ZipHash, OwningTablesFreeReplacedAndRemainingObjects)
{
    int alive = 0;
    {
        THashObject table;
        table.SetValue("a", new Counted(alive));
        table.SetValue("a", new Counted(alive));  // the first is freed
        table.SetValue("b", new Counted(alive));
        EXPECT_EQ(alive, 2);
        // Deleting from an owning table frees the value.
        table.DeleteKey("b");
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(table.GetValue("missing"), nullptr);
    }
    EXPECT_EQ(alive, 0);
}

TEST(ZipHash, ObjectArrayIndexesByNumberAndMayNotOwn)
{
    int alive = 0;
    Counted kept(alive);
    {
        // false makes the array non-owning; kept lives on the stack and must not be deleted by it.
        TObjectArray borrowed(false);
        borrowed.SetValue(0, &kept);
        borrowed.SetValue(12, &kept);
        EXPECT_TRUE(borrowed.KeyExists(12));
        // Numeric keys are stored under their decimal text in the base string table.
        EXPECT_TRUE(borrowed.THash::KeyExists("12"));
        EXPECT_EQ(borrowed.GetValue(0), &kept);
        borrowed.Delete(12);
        EXPECT_FALSE(borrowed.KeyExists(12));
    }
    // Only kept remains alive, so the array freed nothing when it was destroyed.
    EXPECT_EQ(alive, 1);
}

}  // namespace
