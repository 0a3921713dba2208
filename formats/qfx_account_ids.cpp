// The ACCTID of each statement of a QFX file. A finance program knows an account by its
// number: two statements written with one number are booked into one account. QIF files
// carry no account numbers (every account took the default 10000001), CSV exports often
// name accounts without numbers, and the digits of "DE111" and "AT111" are alike; so
// accounts that would share a number each get one made from what tells them apart
// (tests/formats/qfx_account_ids_test.cpp).

#include "formats/ofx_writer.h"
#include "formats/ofx_writer_rules.h"
#include "model/parsed_account.h"
#include "model/text_helpers.h"
#include "platform/ascii_text.h"

#include <QSet>

#include <algorithm>

using namespace ofxwriter;

namespace {

constexpr int kMadeDigits = 12;
constexpr quint64 kMadeModulus = 1'000'000'000'000ULL;  // 10^12: the last twelve digits

// The account's own number text: the target number when set, else the number as read.
QString ownNumberText(const TParsedAccount* A)
{
    const QString target = trimText(A->TargetAccountID());
    return target.isEmpty() ? trimText(A->AccountID()) : target;
}

// What tells one account from another: name, number, currency and bank ID as read. Two
// accounts alike in all four (one account read from two exports) are one account.
QString identityOf(const TParsedAccount* A)
{
    const QLatin1Char between('\n');
    return A->AccountName() + between + ownNumberText(A) + between + platform::asciiUpper(A->Currency()) + between +
           A->BankID();
}

// The number made for an identity; attempt counts the numbers already taken by others.
QString madeNumber(const QString& identity, int attempt)
{
    const QString text = attempt == 0 ? identity : identity + QLatin1Char('\n') + QString::number(attempt);
    return QString::number(TextHashFNV64(text) % kMadeModulus).rightJustified(kMadeDigits, QLatin1Char('0'));
}

// The accounts of one number: the identity of the first, and whether another differs.
struct NumberHolders {
    QString identity;
    bool shared = false;
};

// A number for each identity; one that another account already has is made again from the
// identity and a count. The identities are taken in their own order, never the accounts',
// so the outcome is the same whatever order the accounts come in.
QHash<QString, QString> makeNumbers(QStringList identities, const QSet<QString>& kept)
{
    QHash<QString, QString> made;
    made.reserve(identities.size());
    QSet<QString> taken = kept;
    std::sort(identities.begin(), identities.end());
    for (const QString& identity : std::as_const(identities)) {
        QString number = madeNumber(identity, 0);
        for (int attempt = 1; taken.contains(number); ++attempt)
            number = madeNumber(identity, attempt);
        taken.insert(number);
        made.insert(identity, number);
    }
    return made;
}

}  // namespace

QString TOFXWriter::StatementAccountID(const TParsedAccount* A)
{
    // A number of blanks is a number still: it gives "1", not the default.
    QString number = trimText(A->TargetAccountID());
    if (number.isEmpty())
        number = trimText(A->AccountID().isEmpty() ? ofxWriterSettings().defaultAccountID : A->AccountID());
    number = CleanAccountID(number);
    if (number.isEmpty())
        number = QStringLiteral("1");
    return number.rightJustified(6, QLatin1Char('0'));
}

QHash<const TParsedAccount*, QString> TOFXWriter::DocumentAccountIDs(const QList<const TParsedAccount*>& accounts)
{
    QHash<const TParsedAccount*, QString> own;
    QHash<const TParsedAccount*, QString> identities;
    QHash<QString, NumberHolders> holders;
    for (const TParsedAccount* account : accounts) {
        if (!account || own.contains(account))
            continue;
        const QString number = StatementAccountID(account);
        const QString identity = identityOf(account);
        own.insert(account, number);
        identities.insert(account, identity);
        const auto found = holders.find(number);
        if (found == holders.end())
            holders.insert(number, {identity, false});
        else if (found->identity != identity)
            found->shared = true;
    }
    QSet<QString> kept;
    QSet<QString> sharing;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (holders.value(it.value()).shared)
            sharing.insert(identities.value(it.key()));
        else
            kept.insert(it.value());
    }
    const QHash<QString, QString> made = makeNumbers(QStringList(sharing.cbegin(), sharing.cend()), kept);
    QHash<const TParsedAccount*, QString> ids;
    ids.reserve(own.size());
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        const bool shared = holders.value(it.value()).shared;
        ids.insert(it.key(), shared ? made.value(identities.value(it.key())) : it.value());
    }
    return ids;
}
