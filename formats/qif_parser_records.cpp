#include "formats/qif_parser_records.h"

#include "formats/reader_numbers.h"
#include "model/date_helper.h"
#include "model/parse_text.h"
#include "model/parsed_account.h"
#include "model/parsed_category.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/ascii_text.h"
#include "platform/process_state.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qifreader {
namespace {

using platform::asciiUpper;

// Account type names of "!Type:" headers and of the "T" line of an account record.
struct AccountTypeName {
    const char* name;
    TAccountTypeCode code;
};
constexpr std::array kAccountTypeNames = {
    AccountTypeName{"BANK", kAccountTypeBank},          AccountTypeName{"CCARD", kAccountTypeCreditCard},
    AccountTypeName{"CASH", kAccountTypeCash},          AccountTypeName{"INVST", kAccountTypeInvestment},
    AccountTypeName{"OTH A", kAccountTypeOtherAsset},   AccountTypeName{"OTH L", kAccountTypeOtherLiability},
};

TAccountTypeCode accountTypeCode(const QString& upperValue)
{
    for (const AccountTypeName& entry : kAccountTypeNames) {
        if (upperValue == QLatin1String(entry.name))
            return entry.code;
    }
    return kAccountTypeNone;
}

// "!Type:" values that are no account type.
struct TypeState {
    const char* name;
    State state;
};
constexpr std::array kTypeStates = {
    TypeState{"CAT", State::Categories},     TypeState{"MEMORIZED", State::Memorized},
    TypeState{"CLASS", State::Ignored},      TypeState{"TAG", State::Ignored},
    TypeState{"PRICES", State::Ignored},     TypeState{"BUDGET", State::Ignored},
    TypeState{"INVITEM", State::Ignored},    TypeState{"TEMPLATE", State::Ignored},
    TypeState{"SECURITY", State::Securities},
};

// The transaction kind of the "K" lines.
struct KindName {
    const char* tag;
    const char* text;
};
constexpr std::array kKindNames = {
    KindName{"KC", "Check transaction"},      KindName{"KD", "Deposit transaction"},
    KindName{"KP", "Payment transaction"},    KindName{"KI", "Investment transaction"},
    KindName{"KE", "Electronic payee transaction"},
};

// "D": the text with its blanks removed, in the order asked for (empty: the preferred one).
// Quicken writes dates in the order of its own locale; once the file is read, its loader
// reads them all again in the one order that suits them (TDateRescan,
// tests/data/qif/date_orders.qif). A text that is no date leaves the date 0 (today's date
// would look real); the raw date keeps the text.
void setDate(TParsedTransaction* t, QStringView value, const QString& dateFormat)
{
    QString compact = value.toString();
    t->setRawDate(compact);
    compact.remove(QLatin1Char(' '));
    double date = 0;
    if (TDateHelper::ConvertDate(compact, date, dateFormat, 0))
        t->setDate(date);
}

// A split part sits on its parent's account with its parent's date and payee.
TParsedTransaction* newSplitPart(TParsedTransaction* parent)
{
    auto* part = new TParsedTransaction(parent->Account());
    // A part of its parent before it takes its date: a memorized parent's date counts in
    // no range, nor does its part's.
    parent->AddSplitTransaction(part);
    part->setDate(parent->Date());
    part->setRawDate(parent->RawDate());
    part->setPayee(parent->Payee());
    return part;
}

void setSignedAmount(TParsedTransaction* t, double amount)
{
    if (amount > 0) {
        t->setAmountIn(amount);
        t->setAmountOut(0);
    } else {
        t->setAmountOut(0.0 - amount);
        t->setAmountIn(0);
    }
}

// Investment records write their cash amount unsigned ("NBuy" with "T100.00"); the action
// says which way the cash goes, and GnuCash's and Quicken's imports book it so
// (tests/data/qif/investment_actions.qif). Actions that move shares only carry no cash,
// whatever cost the record gives. An "X" form (BuyX: the cash comes from another account)
// goes as its base action. "Cash" and actions not listed keep the amount as written.
enum class CashFlow { Out, In, None };

struct ActionFlow {
    const char* action;  // upper case
    CashFlow flow;
};

constexpr std::array kActionFlows = {
    ActionFlow{"BUY", CashFlow::Out},       ActionFlow{"MISCEXP", CashFlow::Out},   ActionFlow{"XOUT", CashFlow::Out},
    ActionFlow{"MARGINT", CashFlow::Out},   ActionFlow{"CVRSHRT", CashFlow::Out},   ActionFlow{"WITHDRWX", CashFlow::Out},
    ActionFlow{"SELL", CashFlow::In},       ActionFlow{"DIV", CashFlow::In},        ActionFlow{"INTINC", CashFlow::In},
    ActionFlow{"MISCINC", CashFlow::In},    ActionFlow{"CGLONG", CashFlow::In},     ActionFlow{"CGMID", CashFlow::In},
    ActionFlow{"CGSHORT", CashFlow::In},    ActionFlow{"RTRNCAP", CashFlow::In},    ActionFlow{"XIN", CashFlow::In},
    ActionFlow{"CONTRIBX", CashFlow::In},   ActionFlow{"SHTSELL", CashFlow::In},
    ActionFlow{"SHRSIN", CashFlow::None},   ActionFlow{"SHRSOUT", CashFlow::None},  ActionFlow{"STKSPLIT", CashFlow::None},
    ActionFlow{"REINVDIV", CashFlow::None}, ActionFlow{"REINVINT", CashFlow::None}, ActionFlow{"REINVLG", CashFlow::None},
    ActionFlow{"REINVMD", CashFlow::None},  ActionFlow{"REINVSH", CashFlow::None},
};

const ActionFlow* flowOf(const QString& upperAction)
{
    for (const ActionFlow& entry : kActionFlows) {
        if (upperAction == QLatin1String(entry.action))
            return &entry;
    }
    return nullptr;
}

void setCashByAction(TParsedTransaction* t)
{
    if (t->AmountMissing())
        return;
    QString action = asciiUpper(parsetext::trimControls(t->InvestmentAction()));
    const ActionFlow* entry = flowOf(action);
    if (!entry && action.size() > 1 && action.endsWith(QLatin1Char('X')))
        entry = flowOf(action.chopped(1));
    if (!entry)
        return;
    const double cash = std::fabs(t->Amount());
    setSignedAmount(t, entry->flow == CashFlow::Out ? -cash : entry->flow == CashFlow::In ? cash : 0.0);
}

}  // namespace

RemapCodes& remapCodes()
{
    static RemapCodes codes;
    return codes;
}

namespace {

// Registered here, beside the codes, so every program that reads QIF starts each test
// without the previous test's remapping, with or without the QIF writer linked in.
const platform::ProcessStateReset kStateReset([] { remapCodes() = RemapCodes(); });

}  // namespace

RecordReader::RecordReader(const QString& filename, Callbacks callbacks, const QString& dateFormat,
                           const QString& currency)
    : m_fileName(QFileInfo(filename).fileName()),
      m_callbacks(std::move(callbacks)),
      m_dateFormat(dateFormat),
      m_currency(currency)
{
}

RecordReader::~RecordReader() = default;

QifLine splitLine(QStringView text)
{
    QifLine line;
    QStringView s = parsetext::trimControlsView(text);
    if (s.isEmpty())
        return line;
    if (s.front() == QLatin1Char('"')) {
        s = s.sliced(1);
        if (s.size() > 1 && s.back() == QLatin1Char('"'))
            s.chop(1);
        if (s.isEmpty())
            return line;
    }
    const qsizetype tagLength = s.front() == QLatin1Char('K') ? std::min<qsizetype>(2, s.size()) : 1;
    line.tag = s.first(tagLength);
    line.fullValue = s.sliced(tagLength);
    line.value = line.fullValue;
    if (line.tag == u"M" || line.tag == u"!") {
        const qsizetype colon = line.fullValue.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            line.subTag = line.fullValue.first(colon).trimmed();
            line.value = line.fullValue.sliced(colon + 1).trimmed();
        }
    }
    return line;
}

bool RecordReader::hasTouchedRecord() const
{
    return m_transaction && m_transaction->isTouched();
}

void RecordReader::readLine(const QifLine& line, int lineNumber)
{
    m_lineNumber = lineNumber;
    if (line.tag == u"!")
        header(line);
    else
        record(line);
}

void RecordReader::header(const QifLine& line)
{
    const QString sub = asciiUpper(line.subTag.toString());
    const QString value = asciiUpper(line.value.toString());
    if (sub == QLatin1String("OPTION") && value == QLatin1String("AUTOSWITCH")) {
        m_state = State::AccountList;
    } else if (sub == QLatin1String("CLEAR") && value == QLatin1String("AUTOSWITCH")) {
        m_state = State::None;
    } else if (sub.isEmpty() && value == QLatin1String("ACCOUNT")) {
        accountHeader();
        record(line);
    } else if (sub == QLatin1String("TYPE")) {
        typeHeader(line.value, value);
    } else {
        record(line);
    }
}

void RecordReader::typeHeader(QStringView value, const QString& upperValue)
{
    for (const TypeState& entry : kTypeStates) {
        if (upperValue == QLatin1String(entry.name)) {
            m_state = entry.state;
            return;
        }
    }
    m_state = State::Transactions;
    TParsedAccount* account = currentAccount();
    // An account record before the header has already named and typed the account.
    if (account->AccountType() == kAccountTypeNone) {
        account->setAccountRawType(value.toString());
        account->setAccountType(accountTypeCode(upperValue));
        account->setAccountName(value.toString());
    }
}

void RecordReader::accountHeader()
{
    // Each account keeps the running balances its records got while being read, counted
    // from its own opening balance; recomputing them here from the account's total would
    // put every account but the last off by that total (tests/data/qif/autoswitch.qif).
    if (m_account && !m_account->HasTransactions())
        delete m_account;
    m_account = new TParsedAccount(m_fileName);
    m_account->setCurrency(m_currency);
    m_state = State::AccountRecord;
}

void RecordReader::record(const QifLine& line)
{
    if (m_state != State::Categories)
        reportPendingCategory();
    switch (m_state) {
    case State::AccountRecord:
        accountRecordLine(line);
        break;
    case State::Transactions:
    case State::Memorized:
        // Any line of the section makes its account, so a "!Type:Bank" header after an
        // empty memorized list types that account rather than making another.
        currentAccount();
        transactionLine(line);
        break;
    case State::Categories:
        categoryLine(line);
        break;
    case State::Securities:
        securityLine(line);
        break;
    case State::None:
    case State::AccountList:
    case State::Ignored:
        break;
    }
}

void RecordReader::accountRecordLine(const QifLine& line)
{
    if (line.tag == u"N") {
        m_account->setAccountName(line.value.toString());
    } else if (line.tag == u"T") {
        m_account->setAccountRawType(line.value.toString());
        const TAccountTypeCode code = accountTypeCode(asciiUpper(line.value.toString()));
        if (code != kAccountTypeNone)
            m_account->setAccountType(code);
    } else if (line.tag == u"^") {
        m_state = State::None;
    }
}

TParsedAccount* RecordReader::currentAccount()
{
    if (!m_account) {
        // Memorized transactions that come before any account get an account of their own.
        m_account = new TParsedAccount(m_state == State::Memorized ? QStringLiteral("Memorized(Internal)")
                                                                   : m_fileName);
        m_account->setCurrency(m_currency);
    }
    return m_account;
}

TParsedTransaction* RecordReader::currentTransaction()
{
    if (!m_transaction) {
        m_transaction = new TParsedTransaction(currentAccount());
        // Memorized transactions stay on their account, but are no statement lines: they are
        // not written, and a balance or date range that counted them would disagree with the
        // lines that are (a full export's memorized list, tests/data/qif/memorized_list.qif).
        // Known before the record's date is read, so that the date never widens the range.
        m_transaction->setMemorized(m_state == State::Memorized);
        m_splitPart = nullptr;
        m_recordLine = m_lineNumber;
        m_dateLine = 0;
        m_noAmountText.clear();
        m_noAmountLine = 0;
        m_amountRead = false;
        m_splitAmountRead = false;
    }
    return m_transaction;
}

void RecordReader::transactionLine(const QifLine& line)
{
    const QStringView tag = line.tag;
    if (tag == u"^") {
        finishRecord(false);
        return;
    }
    // Only a line that fills something opens a record: a blank line before "!Account"
    // would otherwise leave an empty record on the old account for the next account's
    // first lines to fill (tests/data/qif/autoswitch.qif).
    if (tag.size() == 2) {
        for (const KindName& kind : kKindNames) {
            if (tag == QLatin1String(kind.tag))
                currentTransaction()->setTransType(QLatin1String(kind.text));
        }
        return;
    }
    if (tag.size() != 1)
        return;
    const QStringView value = line.value;
    switch (tag[0].unicode()) {
    case 'D':
        setDate(currentTransaction(), value, m_dateFormat);
        m_dateLine = m_lineNumber;
        break;
    case 'M': currentTransaction()->setMemo(line.fullValue.toString()); break;
    case 'P': currentTransaction()->setPayee(value.toString()); break;
    case 'N': {
        TParsedTransaction* t = currentTransaction();
        if (m_account->AccountType() == kAccountTypeInvestment) {
            t->setInvestmentAction(value.toString());
            t->setRawInvestmentAction(value.toString());
        } else {
            t->setCheckNum(value.toString());
        }
        break;
    }
    case 'T': amountLine(value); break;
    case 'U':
        // "T" wins over "U" whatever their order.
        if (currentTransaction()->Amount() == 0)
            amountLine(value);
        break;
    case 'A': currentTransaction()->setAddress(currentTransaction()->Address() + value.toString()); break;
    case 'L': currentTransaction()->setRawCategory(value.toString()); break;
    case 'C': currentTransaction()->setCleared(value.toString()); break;
    case 'F': currentTransaction()->setReimbursed(value.toString()); break;
    case 'Y': currentTransaction()->setSecurityName(value.toString()); break;
    case 'I': currentTransaction()->setPrice(readernumbers::amountOf(value)); break;
    case 'Q': currentTransaction()->setQuantity(readernumbers::amountOf(value)); break;
    case 'O': currentTransaction()->setCommission(readernumbers::amountOf(value)); break;
    case 'S':
    case 'E':
    case '$': splitLine(tag, value); break;
    default: break;
    }
}

// "T" and "U": the amount. A text that is no number ("n/a", "--") gives none rather than a
// 0.00 that would look real; so does an empty one, unless another amount line gives a
// number (tests/data/qif/no_amounts.qif).
void RecordReader::amountLine(QStringView value)
{
    TParsedTransaction* t = currentTransaction();
    double amount = 0;
    if (readAmount(value, amount)) {
        setSignedAmount(t, amount);
        m_amountRead = true;
        return;
    }
    if (parsetext::trimControlsView(value).isEmpty())
        setSignedAmount(t, 0);
    noteNoAmount(value);
    t->SetTouched();
}

// The amount of a "T", "U" or "$" line; false when the text is no amount. A file that marks
// its debits "DR" and its credits "CR" ("12.50 DR" beside "3.00 CR") means "CR" as a credit;
// "CR" alone keeps its negative reading (tests/formats/qif_reader_test.cpp,
// QifDebitAndCreditMarkers).
bool RecordReader::readAmount(QStringView value, double& amount)
{
    TAmountMarkers markers;
    if (!readernumbers::tryAmount(value, amount, m_creditMarker.value_or(TCreditMarker::Negative), &markers))
        return false;
    if (markers.debit || markers.credit)
        noteMarkers(value, markers, amount);
    return true;
}

// A marked amount: the first "CR" decides what "CR" means in the file, and is read again when
// it is a credit.
void RecordReader::noteMarkers(QStringView value, const TAmountMarkers& markers, double& amount)
{
    m_debitMarkerSeen = m_debitMarkerSeen || markers.debit;
    if (!markers.credit || m_creditMarker)
        return;
    const bool debitsMarked = m_debitMarkerSeen || (m_debitMarkerAhead && m_debitMarkerAhead());
    m_creditMarker = debitsMarked ? TCreditMarker::Credit : TCreditMarker::Negative;
    if (debitsMarked)
        readernumbers::tryAmount(value, amount, TCreditMarker::Credit);
}

// The first amount text of the record that is no number, and its line; else the line of the
// first empty one.
void RecordReader::noteNoAmount(QStringView value)
{
    if (m_noAmountText.isEmpty() && !parsetext::trimControlsView(value).isEmpty()) {
        m_noAmountText = value.toString();
        m_noAmountLine = m_lineNumber;
    } else if (m_noAmountLine == 0) {
        m_noAmountLine = m_lineNumber;
    }
}

// "S", "E" and "$" come in any order: a second category or a second memo opens the next
// part (tests/data/qif/bank_splits.qif).
void RecordReader::splitLine(QStringView tag, QStringView value)
{
    TParsedTransaction* t = currentTransaction();
    if (tag == u"S") {
        if (!m_splitPart || m_splitPart->HasCategory())
            startSplitPart();
        m_splitPart->setRawCategory(value.toString());
        t->SetTouched();
    } else if (tag == u"E") {
        if (!m_splitPart || m_splitPart->HasMemo())
            startSplitPart();
        m_splitPart->setMemo(value.toString());
    } else {
        double amount = 0;
        const bool number = readAmount(value, amount);
        if (m_splitPart) {
            m_splitPart->setSplitAmount(amount);
            m_splitAmountRead = m_splitAmountRead || number;
        } else if (t->Amount() == 0) {
            t->setAmount(amount);
            m_amountRead = m_amountRead || number;
            if (!number)
                noteNoAmount(value);
        } else {
            t->setAmountTransferred(amount);
        }
    }
}

void RecordReader::startSplitPart()
{
    m_splitPart = newSplitPart(m_transaction);
}

void RecordReader::finishRecord(bool atEnd)
{
    TParsedTransaction* t = std::exchange(m_transaction, nullptr);
    m_splitPart = nullptr;
    if (!t)
        return;
    if (!t->isTouched()) {
        delete t;
        return;
    }
    t->setRow(++m_count);
    if (atEnd)
        t->PopulateSecurityByName();
    if (!t->InvestmentAction().isEmpty())
        setCashByAction(t);
    // Parts that do not add up to the record's own amount ("T-100.00" over "$-30.00" and
    // "$-20.00") get the rest as a part without a category: the 50.00 was lost from the file
    // while the balance counted it. A record of split lines only has no amount of its own.
    t->SettleSplitParts(m_amountRead, [t] { return newSplitPart(t); });
    if (t->CountsInBalance()) {
        if (TParsedAccount* account = t->Account()) {
            // A QIF file states no balance: the account's is the sum of its statement lines.
            account->setBalanceOrigin(TBalanceOrigin::RunningSum);
            account->setBalance(account->Balance() + t->StatementAmount());
            t->setBalance(account->Balance());
        }
    }
    // A bank, card, cash or asset record without any amount has none; 0.00 would look real
    // (tests/data/qif/no_amounts.qif). Investment records move no cash of their own without
    // one, and a split record's amounts are its parts'.
    if (!m_amountRead && (!m_noAmountText.isEmpty() ||
                          (!m_splitAmountRead && t->AccountType() != kAccountTypeInvestment)))
        t->setAmountMissing(m_noAmountText);
    // A record without a date (no "D" line, or one that is no date) is named by the line of
    // its "D" line, one without an amount by that of its amount line, else by its first line,
    // when the conversion leaves it out.
    if (t->Date() == 0)
        t->setOrigin({m_fileName, m_dateLine > 0 ? m_dateLine : m_recordLine, 0, t->RawDate()});
    else if (t->AmountMissing())
        t->setOrigin({m_fileName, m_noAmountLine > 0 ? m_noAmountLine : m_recordLine, 0, t->RawDate()});
    const RemapCodes& remap = remapCodes();
    ReassignFields(t, remap.payee, remap.memo, remap.check, remap.category);
    if (m_state == State::Memorized) {
        if (m_callbacks.memorized)
            m_callbacks.memorized(t);
    } else {
        m_callbacks.item(t);
    }
}

void RecordReader::categoryLine(const QifLine& line)
{
    const QStringView tag = line.tag;
    if (tag == u"^") {
        reportPendingCategory();
        return;
    }
    // A blank line between category records is no category of its own.
    if (tag.isEmpty())
        return;
    if (!m_category) {
        m_category = std::make_unique<TParsedCategory>();
        m_category->setRow(++m_categoryCount);
    }
    if (tag == u"N")
        m_category->setName(line.value.toString());
    else if (tag == u"D")
        m_category->setDescription(line.value.toString());
    else if (tag == u"I")
        m_category->setCategoryType(QStringLiteral("I"));
    else if (tag == u"E")
        m_category->setCategoryType(QStringLiteral("E"));
    else if (tag == u"B")
        m_category->setBudget(readernumbers::amountOf(line.value));
    else if (tag == u"T")
        m_category->setTax(true);
    else if (tag == u"R")
        m_category->setTaxSchedule(line.value.toString());
}

void RecordReader::reportPendingCategory()
{
    if (!m_category)
        return;
    if (m_callbacks.category)
        m_callbacks.category(m_category.release());
    else
        m_category.reset();
}

// The values carry over from one security record to the next: a record without a symbol
// is registered with the previous one's (tests/data/qif/investment.qif).
void RecordReader::securityLine(const QifLine& line)
{
    const QStringView tag = line.tag;
    if (tag == u"N") {
        m_securityName = line.value.toString();
    } else if (tag == u"S") {
        m_securitySymbol = line.value.toString();
    } else if (tag == u"T") {
        m_securityType = line.value.toString();
    } else if (tag == u"^") {
        if (!m_securityName.isEmpty() && !m_securitySymbol.isEmpty())
            RegisterSecurityByNameTickerType(m_securityName, m_securitySymbol, m_securityType);
    }
}

void RecordReader::finish()
{
    reportPendingCategory();
    finishRecord(true);
}

void RecordReader::settle()
{
    if (m_account && !m_account->HasTransactions()) {
        delete m_account;
        m_account = nullptr;
    }
}

}  // namespace qifreader
