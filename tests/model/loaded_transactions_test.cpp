// The loaded transactions: the one owner of what readers deliver. Each transaction is freed
// once, with the split parts only it holds; the accounts stay registered.

#include "model/loaded_transactions.h"

#include "model_fixture.h"

#include <stdexcept>

namespace {

// Notes its name in a shared list when freed, to show the order.
class NamedTransaction final : public TParsedTransaction {
public:
    NamedTransaction(QStringList* freed, const QString& name, TParsedAccount* account = nullptr)
        : TParsedTransaction(account), m_freed(freed), m_name(name)
    {
    }
    ~NamedTransaction() override { m_freed->append(m_name); }

private:
    QStringList* m_freed;
    QString m_name;
};

using LoadedTransactions = ModelTest;

TEST_F(LoadedTransactions, ClearFreesEachOnceInDeliveryOrderAndKeepsTheAccounts)
{
    QStringList freed;
    auto* checking = new TParsedAccount(QStringLiteral("a.qfx"));
    auto* card = new TParsedAccount(QStringLiteral("b.qif"));
    TLoadedTransactions loaded;
    loaded.adopt(new NamedTransaction(&freed, QStringLiteral("first"), checking));
    loaded.adopt(nullptr);  // a reader's empty delivery is no row
    loaded.adopt(new NamedTransaction(&freed, QStringLiteral("second"), card));
    loaded.adopt(new NamedTransaction(&freed, QStringLiteral("third"), checking));
    ASSERT_EQ(loaded.size(), 3);

    loaded.clear();
    EXPECT_EQ(freed, QStringList({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_TRUE(loaded.isEmpty());
    // A later CSV load finds its account by label among these.
    EXPECT_EQ(AccountRegistry(), QList<TParsedAccount*>({checking, card}));
    EXPECT_FALSE(checking->HasTransactions());
    EXPECT_FALSE(card->HasTransactions());

    loaded.clear();  // nothing left to free
    EXPECT_EQ(freed.size(), 3);
}

TEST_F(LoadedTransactions, SplitPartsOnNoAccountGoWithTheirParentThoseOnAnAccountStayThere)
{
    int freed = 0;
    auto* account = new TParsedAccount(QStringLiteral("b.qif"));
    TLoadedTransactions loaded;
    // CSV split columns: parts on no account, held by their parent only.
    auto* csvParent = new CountedTransaction(&freed, account);
    csvParent->AddSplitTransaction(new CountedTransaction(&freed));
    csvParent->AddSplitTransaction(new CountedTransaction(&freed));
    loaded.adopt(csvParent);
    // QIF splits: parts on the parent's account, never delivered on their own.
    auto* qifParent = new CountedTransaction(&freed, account);
    auto* qifPart = new CountedTransaction(&freed, account);
    qifParent->AddSplitTransaction(qifPart);
    loaded.adopt(qifParent);

    loaded.clear();
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(account->Transactions(), QList<TParsedTransaction*>{qifPart});
    delete account;
    EXPECT_EQ(freed, 5);
}

TEST_F(LoadedTransactions, WhatAReaderAppendsToTheWholeListIsOwnedHere)
{
    int freed = 0;
    TLoadedTransactions loaded;
    TParsedTransaction* earlier = new CountedTransaction(&freed);
    loaded.adopt(earlier);
    QList<TParsedTransaction*> seen;
    const int answer = loaded.appendWith([&](QList<TParsedTransaction*>& list) {
        seen = list;  // the reader works across the earlier files' transactions too
        list.append(new CountedTransaction(&freed));
        list.append(new CountedTransaction(&freed));
        return 2;
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(seen, QList<TParsedTransaction*>{earlier});
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded.at(0), earlier);

    // A reader that fails half-way leaves what it appended here, to be freed with the rest.
    EXPECT_THROW(loaded.appendWith([&](QList<TParsedTransaction*>& list) -> int {
        list.append(new CountedTransaction(&freed));
        throw std::runtime_error("damaged file");
    }),
                 std::runtime_error);
    EXPECT_EQ(loaded.size(), 4);
    loaded.clear();
    EXPECT_EQ(freed, 4);
}

TEST_F(LoadedTransactions, WhatIsLeftIsFreedWithTheOwner)
{
    int freed = 0;
    {
        TLoadedTransactions loaded;
        loaded.adopt(new CountedTransaction(&freed, new TParsedAccount));
        loaded.adopt(new CountedTransaction(&freed));
    }
    EXPECT_EQ(freed, 2);
}

}  // namespace
