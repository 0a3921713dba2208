/*
 * Tests the securities registry that parsed transactions fill and consult. Registering by name
 * keys each entry by the name with blanks and control characters trimmed and letters upper-cased.
 * The first registration under a key fixes the entry's place and gives it the next ordinal id,
 * "1", "2" and so on. Later registrations under the same key reuse that entry and fill in or
 * replace some of its fields. Registering by id keys the entry as upper-cased type, a colon and
 * the id. Populating only looks entries up and never creates the registry.
 */
#include "model/security.h"
#include "model_fixture.h"

namespace {

using SecurityModel = ModelTest;

TEST_F(SecurityModel, RegisteredByNameGetOrdinalIds)
{
    TParsedTransaction first;
    first.setSecurityName(QStringLiteral("Acme Corp"));
    first.setTicker(QStringLiteral("ACM"));
    // With no type given, the new entry gets id "1" and type "INTERNAL".
    first.RegisterSecurityByName();
    TParsedTransaction again;
    again.setSecurityName(QStringLiteral(" ACME CORP "));
    // " ACME CORP " trims and upper-cases to the key "ACME CORP", so no entry is added. The
    // transaction takes the entry's id and its ticker.
    again.RegisterSecurityByName();
    TParsedTransaction other;
    other.setSecurityName(QStringLiteral("Beta Fund"));
    other.RegisterSecurityByName();

    // Two distinct keys give two entries. Their order and ids follow the order of first
    // registration.
    ASSERT_EQ(SecuritiesRegistry()->Count(), 2);
    EXPECT_EQ(SecuritiesRegistry()->KeyAt(0), QStringLiteral("ACME CORP"));
    EXPECT_EQ(SecuritiesRegistry()->At(0)->Name, QStringLiteral("Acme Corp"));  // as first written
    EXPECT_EQ(first.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(first.SecurityType(), QStringLiteral("INTERNAL"));
    EXPECT_EQ(again.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(again.Ticker(), QStringLiteral("ACM"));  // filled from the entry
    EXPECT_EQ(other.SecurityID(), QStringLiteral("2"));
}

TEST_F(SecurityModel, RegisteringByNameUpdatesTickerOrTakesIt)
{
    TParsedTransaction first;
    first.setSecurityName(QStringLiteral("Acme"));
    first.RegisterSecurityByName();
    TParsedTransaction later;
    later.setSecurityName(QStringLiteral("acme"));
    later.setTicker(QStringLiteral("ACM"));
    // A later registration that carries a ticker writes it into the entry made without one.
    later.RegisterSecurityByName();
    EXPECT_EQ(SecuritiesRegistry()->At(0)->Ticker, QStringLiteral("ACM"));

    TParsedTransaction nameless;
    // With no name nothing is registered, so the count stays 1 and the transaction stays
    // untouched.
    nameless.RegisterSecurityByName();
    EXPECT_FALSE(nameless.isTouched());
    EXPECT_EQ(SecuritiesRegistry()->Count(), 1);
}

TEST_F(SecurityModel, NameKeysTrimBlanksAndControlCharactersOnly)
{
    TParsedTransaction plain;
    plain.setSecurityName(QStringLiteral("\tAcme "));
    plain.RegisterSecurityByName();
    TParsedTransaction noBreak;
    noBreak.setSecurityName(QStringLiteral("Acme\u00A0"));
    noBreak.RegisterSecurityByName();
    // " acme\r" trims to "ACME", the same key as "\tAcme ", so this call gives that entry its
    // ticker.
    RegisterSecurityByNameTickerType(QStringLiteral(" acme\r"), QStringLiteral("ACM"), QStringLiteral("STOCK"));

    ASSERT_EQ(SecuritiesRegistry()->Count(), 2);
    EXPECT_EQ(SecuritiesRegistry()->KeyAt(0), QStringLiteral("ACME"));
    EXPECT_EQ(SecuritiesRegistry()->KeyAt(1), QStringLiteral("ACME\u00A0"));
    EXPECT_EQ(SecuritiesRegistry()->At(0)->Ticker, QStringLiteral("ACM"));
}

TEST_F(SecurityModel, RegisteredByIdKeepTypeAndTakeNameAndTicker)
{
    TSecurity* s = RegisterSecurityById(QStringLiteral("123"), QString(), QStringLiteral("Fund"), QStringLiteral("F"));
    // An empty type becomes "INTERNAL" and is used in the key "INTERNAL:123".
    EXPECT_EQ(s->TypeID, QStringLiteral("INTERNAL"));
    EXPECT_EQ(SecuritiesRegistry()->KeyAt(0), QStringLiteral("INTERNAL:123"));
    TSecurity* c = RegisterSecurityById(QStringLiteral("037833100"), QStringLiteral("Cusip"),
                                        QStringLiteral("Apple"), QStringLiteral("AAPL"));
    EXPECT_EQ(c->TypeID, QStringLiteral("Cusip"));
    // The key upper-cases the type, while TypeID keeps it as given ("Cusip").
    EXPECT_EQ(SecuritiesRegistry()->KeyAt(1), QStringLiteral("CUSIP:037833100"));
    // Again with empty texts: replaced, not kept.
    EXPECT_EQ(RegisterSecurityById(QStringLiteral("037833100"), QStringLiteral("CUSIP"), QString(), QString()), c);
    EXPECT_EQ(c->Name, QString());
    EXPECT_EQ(c->Ticker, QString());
    EXPECT_EQ(SecuritiesRegistry()->Count(), 2);
}

TEST_F(SecurityModel, RegisteredByNameTickerTypeForQif)
{
    TSecurity* s = RegisterSecurityByNameTickerType(QStringLiteral("Acme"), QStringLiteral("ACM"), QStringLiteral("Stock"));
    EXPECT_EQ(s->ID, QStringLiteral("1"));
    EXPECT_EQ(s->TypeID, QStringLiteral("Stock"));
    // "ACME " finds the "Acme" entry. The name is then stored as written this time.
    EXPECT_EQ(RegisterSecurityByNameTickerType(QStringLiteral("ACME "), QString(), QString()), s);
    EXPECT_EQ(s->Name, QStringLiteral("ACME "));
    EXPECT_EQ(s->Ticker, QStringLiteral("ACM"));   // an empty ticker keeps the old one
    EXPECT_EQ(s->TypeID, QString());               // the type is replaced even when empty
    TSecurity* nameless = RegisterSecurityByNameTickerType(QString(), QString(), QString());
    EXPECT_EQ(nameless->ID, QStringLiteral("2"));  // an empty name is a key like any other

    TParsedTransaction t;
    t.setSecurityName(QStringLiteral("acme"));
    // Populating fills the id and ticker from the entry without marking the transaction touched.
    t.SetNotTouched();
    t.PopulateSecurityByName();
    EXPECT_EQ(t.SecurityID(), QStringLiteral("1"));
    EXPECT_EQ(t.Ticker(), QStringLiteral("ACM"));
    EXPECT_FALSE(t.isTouched());

    TParsedTransaction empty;
    empty.setSecurityID(QStringLiteral("x"));
    empty.setSecurityType(QStringLiteral("y"));
    // This transaction has no name, so populating clears the id and type it held before.
    empty.PopulateSecurityByName();
    EXPECT_EQ(empty.SecurityID(), QString());
    EXPECT_EQ(empty.SecurityType(), QString());
}

TEST_F(SecurityModel, PopulateWithoutRegistryChangesNothing)
{
    TParsedTransaction t;
    t.setSecurityID(QStringLiteral("x"));
    t.PopulateSecurityByName();
    t.PopulateSecurityById();
    // No registry exists yet, so both populate calls leave the fields alone and do not create one.
    EXPECT_EQ(t.SecurityID(), QStringLiteral("x"));
    EXPECT_EQ(ExistingSecuritiesRegistry(), nullptr);
}

}  // namespace
