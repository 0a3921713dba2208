// One CSV row into one transaction: each mapped column's cell into its field, the account
// the row names, split columns and the details of investment rows.
#include "formats/csv_reader.h"

#include "formats/csv_keywords.h"
#include "formats/reader_numbers.h"
#include "model/date_helper.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/parser_commons.h"
#include "platform/clock.h"

#include <array>
#include <cmath>

namespace {

// Text column -> the setter that takes its cell when the cell is not empty.
struct TextColumn {
    QString TCSVConfig::*field;
    void (TParsedTransaction::*set)(const QString&);
};

const std::array kTextColumns = {
    TextColumn{&TCSVConfig::CategoryField, &TParsedTransaction::setRawCategory},
    TextColumn{&TCSVConfig::TagField, &TParsedTransaction::setRawTag},
    TextColumn{&TCSVConfig::ParentClassField, &TParsedTransaction::setParentClass},
    TextColumn{&TCSVConfig::ClassField, &TParsedTransaction::setRawClass},
    TextColumn{&TCSVConfig::IIFTypeField, &TParsedTransaction::setIIFType},
    TextColumn{&TCSVConfig::InvItemFIeld, &TParsedTransaction::setInvItem},
    TextColumn{&TCSVConfig::AddressField, &TParsedTransaction::setAddress},
    TextColumn{&TCSVConfig::ClearedField, &TParsedTransaction::setCleared},
    TextColumn{&TCSVConfig::ReimbursedField, &TParsedTransaction::setReimbursed},
    TextColumn{&TCSVConfig::InvestmentActionField, &TParsedTransaction::setInvestmentAction},
};

// Number column -> setter; a cell that is no number gives 0.
struct NumberColumn {
    QString TCSVConfig::*field;
    void (TParsedTransaction::*set)(double);
    bool absolute;
};

const std::array kNumberColumns = {
    NumberColumn{&TCSVConfig::PriceField, &TParsedTransaction::setPrice, false},
    NumberColumn{&TCSVConfig::QuantityField, &TParsedTransaction::setQuantity, false},
    NumberColumn{&TCSVConfig::CommissionField, &TParsedTransaction::setCommission, true},
    NumberColumn{&TCSVConfig::AmountTransferredField, &TParsedTransaction::setAmountTransferred, false},
    NumberColumn{&TCSVConfig::BalanceField, &TParsedTransaction::setBalance, false},
};

const std::array kSplitFields = {&TCSVConfig::Split1Field, &TCSVConfig::Split2Field, &TCSVConfig::Split3Field,
                                 &TCSVConfig::Split4Field, &TCSVConfig::Split5Field, &TCSVConfig::Split6Field};

// Words a security name is followed by in a broker's memo ("ACME CORP CL A 10 SHS").
const std::array kSecurityNameEnds = {QStringLiteral(" WASH SALE "), QStringLiteral(" SPONS ADR "),
                                      QStringLiteral(" CL A ")};

// Reads a row's cells by column title.
class RowCells {
public:
    RowCells(const QStringList& header, const QStringList& row) : m_header(header), m_row(row) {}
    // The header and the row must outlive the cells.
    RowCells(QStringList&& header, const QStringList& row) = delete;
    RowCells(const QStringList& header, QStringList&& row) = delete;
    QString operator()(const QString& title) const
    {
        return title.isEmpty() ? QString() : GetFieldByName(title, m_header, m_row);
    }
    bool has(const QString& title) const
    {
        QString ignored;
        return TryGetFieldByName(title, m_header, m_row, ignored);
    }

private:
    const QStringList& m_header;
    const QStringList& m_row;
};

bool isCode(const QString& v, const QString& codes)
{
    return codes.contains(QLatin1Char(',') + v + QLatin1Char(','));
}

void setSignedAmount(TParsedTransaction& t, double x)
{
    if (x < 0) {
        t.setAmountOut(-x);
        t.setAmountIn(0);
    } else {
        t.setAmountOut(0);
        t.setAmountIn(x);
    }
}

void readDate(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t)
{
    if (c.DateField.isEmpty()) {
        t.setDate(std::floor(platform::clock().now()));
        return;
    }
    t.setRawDate(cell(c.DateField));
    double date = 0;
    if (TDateHelper::ConvertDate(t.RawDate(), date, c.CDateFormat, 0))
        t.setDate(date);
}

// Any word that is no debit code is a credit; numeric codes of 400 and above are debits.
void readType(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t)
{
    const QString v = cell(c.ColumnTypeField);
    if (v.isEmpty())
        return;
    t.setTransType(v);
    const QString upper = v.toUpper();
    const bool debit = isCode(upper, DebitTypeCodes) || parsetext::wholeNumberOr(upper, 0) >= 400;
    t.setTransactionType(debit ? 1 : 2);
}

void readCheckAndReference(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t)
{
    QString v = cell(c.CheckField);
    if (!v.isEmpty() && v != QLatin1String("0")) {
        v.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        const QString number = ExtractCheckNumber(v);
        t.setCheckNum(number.isEmpty() ? v : number);
    }
    const QString reference = cell(c.ReferenceField);
    if (!reference.isEmpty())
        t.setReference(reference);
}

// What the amount columns of a row held: whether any is mapped, whether one of them gave a
// number, and the first text that gave none.
struct AmountCells {
    bool mapped = false;
    bool number = false;
    QString noNumber;

    bool read(const QString& v, double& x)
    {
        mapped = true;
        const bool ok = readernumbers::tryAmount(v, x);
        number = number || ok;
        if (!ok && noNumber.isEmpty())
            noNumber = v;
        return ok;
    }

    // The signed amount column's cell, whose markers are kept with its text.
    bool readSigned(const QString& v, double& x, TCSVMarkedAmount& marked)
    {
        mapped = true;
        const bool ok = readernumbers::tryAmount(v, x, TCreditMarker::Negative, &marked.markers);
        number = number || ok;
        if (!ok && noNumber.isEmpty())
            noNumber = v;
        if (marked.markers.debit || marked.markers.credit)
            marked.text = v;
        return ok;
    }
};

AmountCells readAmount(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t, TCSVMarkedAmount& marked)
{
    AmountCells seen;
    const bool debit = t.TransactionType() == 1;
    double x = 0;
    if (!c.AmountField.isEmpty() || (c.AmountInField.isEmpty() && c.AmountOutField.isEmpty())) {
        if (!c.AmountField.isEmpty() && seen.readSigned(cell(c.AmountField), x, marked))
            setSignedAmount(t, debit ? -std::fabs(x) : x);
    } else if (SameColumnTitle(c.AmountInField, c.AmountOutField)) {
        if (seen.readSigned(cell(c.AmountInField), x, marked) && debit)
            x = -std::fabs(x);
        setSignedAmount(t, x);
    } else {
        // Separate deposit and withdrawal columns: the signs written in them do not matter.
        if (!c.AmountInField.isEmpty() && seen.read(cell(c.AmountInField), x))
            t.setAmountIn(std::fabs(x));
        double y = 0;
        if (!c.AmountOutField.isEmpty() && seen.read(cell(c.AmountOutField), y))
            t.setAmountOut(std::fabs(y));
    }
    return seen;
}

// A row whose amount cells hold no number, though one holds text ("n/a", "--"), has no
// amount; so has a dated row whose amount cells are all empty and that has no quantity
// (a bank's balance or note line between the transactions). Either read as 0.00 before. A
// number in any of them ("-" beside "12.00" in the other column) is the row's amount, and a
// written "0" or "0,00" a true zero.
void noteMissingAmount(const AmountCells& seen, TParsedTransaction& t)
{
    if (!seen.mapped || seen.number)
        return;
    if (!seen.noNumber.isEmpty() || (t.Date() != 0 && t.Quantity() == 0))
        t.setAmountMissing(seen.noNumber);
}

void takeCheckNumberFrom(const QString& text, TParsedTransaction& t)
{
    if (!t.CheckNum().isEmpty())
        return;
    const QString number = ExtractCheckNumber(text);
    if (!number.isEmpty())
        t.setCheckNum(number);
}

// "Details1", "Details2", ... form one memo. The profile's value counts without the blanks
// around it, as it does when its column is found.
void appendMemoContinuations(const RowCells& cell, const QString& value, TParsedTransaction& t)
{
    const QString title = parsetext::trimControls(value);
    if (!title.endsWith(QLatin1Char('1')) || title.startsWith(QLatin1String("Field")))
        return;
    const QString stem = title.left(title.size() - 1);
    for (int n = 2;; ++n) {
        const QString sibling = stem + QString::number(n);
        if (!cell.has(sibling))
            return;
        t.setMemo(t.Memo() + QLatin1Char(' ') + cell(sibling));
    }
}

void readPayeeAndMemo(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t)
{
    if (!c.NameField.isEmpty()) {
        const QString v = cell(c.NameField);
        if (!v.isEmpty())
            t.setPayee(v);
        takeCheckNumberFrom(v, t);
    }
    if (c.MemoField.isEmpty())
        return;
    const QString v = cell(c.MemoField);
    if (!v.isEmpty())
        t.setMemo(v);
    appendMemoContinuations(cell, c.MemoField, t);
    takeCheckNumberFrom(v, t);
    if (t.Payee().isEmpty()) {
        const QString payee = ExtractPayee(t.Memo());
        if (!payee.isEmpty())
            t.setPayee(payee);
    }
}

void readTextsAndNumbers(const RowCells& cell, const TCSVConfig& c, TParsedTransaction& t)
{
    for (const TextColumn& column : kTextColumns) {
        const QString v = cell(c.*column.field);
        if (!v.isEmpty())
            (t.*column.set)(v);
    }
    const QString security = cell(c.SecurityNameField);
    if (!security.isEmpty()) {
        t.setSecurityName(security);
        t.setSecurityType(QStringLiteral("INTERNAL"));
        t.RegisterSecurityByName();
    }
    const QString ticker = cell(c.TickerField);
    if (!ticker.isEmpty()) {
        t.setTicker(ticker);
        t.RegisterSecurityByName();
    }
    for (const NumberColumn& column : kNumberColumns) {
        if ((c.*column.field).isEmpty())
            continue;
        const double value = readernumbers::amountOf(cell(c.*column.field));
        (t.*column.set)(column.absolute ? std::fabs(value) : value);
    }
}

void readAccount(const RowCells& cell, const TCSVConfig& c, const QString& aLabel, TParsedTransaction& t)
{
    const QString bankID = cell(c.BankIDField);
    const QString name = cell(c.AccountField);
    const QString number = cell(c.AccountIDField);
    const QString type = cell(c.AccountTypeField);
    QString currency = cell(c.CurrencyField);
    int ignored = 0;
    if (currency.size() != 3 || parsetext::tryWholeNumber(currency, ignored))
        currency.clear();
    // Rows of one account number in two currencies (a Lithuanian export of LTL and EUR rows)
    // or from two banks are two accounts, each with a statement of its own.
    const QString label = TParsedAccount::GetAccountLabel(name, number, type);
    TParsedAccount* account = t.AssignAccount(TAccountKey::of(label, currency, bankID), aLabel);
    if (!account || (bankID.isEmpty() && name.isEmpty() && number.isEmpty() && currency.isEmpty() && type.isEmpty()))
        return;
    account->setAccountName(name);
    account->setAccountRawType(type);
    TAccountTypeCode code = type.isEmpty() ? kAccountTypeNone : TParsedAccount::GetAccountType(type);
    if (code == kAccountTypeNone)
        code = TParsedAccount::GetAccountType(name);
    account->setAccountType(code);
    account->setBankID(bankID);
    account->setAccountID(number);
    account->setCurrency(currency);
}

// A part on no account, owned by its parent transaction, with its parent's payee.
TParsedTransaction* newSplitPart(TParsedTransaction& t)
{
    auto* part = new TParsedTransaction();
    part->setPayee(t.Payee());
    t.AddSplitTransaction(part);
    return part;
}

// Split columns become parts. The parts are written in the row's place, so a row whose
// split cells are all empty or 0 would vanish from the file: such parts split nothing and
// go. Parts that do not add up to the row's own amount get the rest as one more part,
// without a category, or the file would lose it (tests/formats/split_totals_test.cpp).
void readSplits(const RowCells& cell, const TCSVConfig& c, bool ownAmount, TParsedTransaction& t)
{
    for (int k = 1; k <= static_cast<int>(kSplitFields.size()); ++k) {
        const QString& title = c.*kSplitFields[k - 1];
        if (title.isEmpty())
            continue;
        TParsedTransaction* part = newSplitPart(t);
        part->setCategory(k);
        part->setRawCategory(title);
        double x = 0;
        if (readernumbers::tryAmount(cell(title), x))
            part->setSplitAmount(x);
    }
    t.SettleSplitParts(ownAmount, [&t] { return newSplitPart(t); });
}

QString securityNameFromMemo(const QString& memo)
{
    QString m = memo.toUpper();
    for (const QString& end : kSecurityNameEnds) {
        const qsizetype at = m.indexOf(end);
        if (at >= 0)
            m.replace(at, end.size(), QStringLiteral("@"));
    }
    const qsizetype at = m.indexOf(QLatin1Char('@'));
    return at < 0 ? QString() : parsetext::trimControls(m.left(at));
}

void completeInvestment(TParsedTransaction& t)
{
    if (t.Price() == 0 && t.Quantity() == 0)
        return;
    if (t.SecurityName().isEmpty() && !t.Memo().isEmpty()) {
        const QString name = securityNameFromMemo(t.Memo());
        if (!name.isEmpty())
            t.setSecurityName(name);
    }
    const QString type = t.TransType().toUpper();
    if (t.InvestmentAction().isEmpty() && !type.isEmpty() &&
        QStringLiteral("BUY,SELL,PURCHASE,SALE,").contains(type + QLatin1Char(',')))
        t.setInvestmentAction(t.TransType());
    const QString action = t.InvestmentAction().toUpper();
    if (action == u"SALE" || action == u"SOLD")
        t.setInvestmentAction(QStringLiteral("SELL"));
    else if (action == u"PURCHASE" || action == u"BOUGHT")
        t.setInvestmentAction(QStringLiteral("BUY"));
    if (!t.SecurityName().isEmpty() && t.InvestmentAction().isEmpty() && t.Amount() != 0)
        t.setInvestmentAction(t.Amount() > 0 ? QStringLiteral("BUY") : QStringLiteral("SELL"));
    t.setQuantity(std::fabs(t.Quantity()));
    t.setPrice(std::fabs(t.Price()));
}

}  // namespace

bool RowToTransaction(const QStringList& Header, const QStringList& Row, const TCSVConfig& Config,
                      const QString& aLabel, TParsedTransaction& Transaction)
{
    TCSVMarkedAmount marked;
    return RowToTransaction(Header, Row, Config, aLabel, Transaction, marked);
}

void ReadCreditMarkedAmount(const TCSVMarkedAmount& Marked, TParsedTransaction& Transaction)
{
    double x = 0;
    if (Marked.markers.credit && readernumbers::tryAmount(Marked.text, x, TCreditMarker::Credit))
        setSignedAmount(Transaction, Transaction.TransactionType() == 1 ? -std::fabs(x) : x);
}

bool RowToTransaction(const QStringList& Header, const QStringList& Row, const TCSVConfig& Config,
                      const QString& aLabel, TParsedTransaction& Transaction, TCSVMarkedAmount& Marked)
{
    Marked = {};
    const RowCells cell(Header, Row);
    readDate(cell, Config, Transaction);
    readType(cell, Config, Transaction);
    readCheckAndReference(cell, Config, Transaction);
    const AmountCells amounts = readAmount(cell, Config, Transaction, Marked);
    readPayeeAndMemo(cell, Config, Transaction);
    readTextsAndNumbers(cell, Config, Transaction);
    readAccount(cell, Config, aLabel, Transaction);
    readSplits(cell, Config, amounts.number, Transaction);
    completeInvestment(Transaction);
    noteMissingAmount(amounts, Transaction);
    return Transaction.isTouched() &&
           (Transaction.Date() != 0 || Transaction.Amount() != 0 || Transaction.Quantity() != 0);
}
