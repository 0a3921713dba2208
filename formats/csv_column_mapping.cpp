// Column mapping of the layout detection: by the titles of the header line, then by the
// look of the cells for whatever is left.
#include "formats/csv_detect.h"

#include "formats/csv_config.h"
#include "formats/csv_keywords.h"
#include "formats/csv_lines.h"
#include "model/amount_parser.h"
#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/parse_text.h"
#include "platform/regional_settings.h"

#include <array>

namespace {

// Title positions found by the header passes; -1 while none.
struct HeaderTargets {
    // Each field is an index into the header fields H. gross and fee have no entry in
    // kTargetFields; MapColumnsFromHeader gives them to the two split fields, and only when both
    // are found.
    int date = -1, in = -1, out = -1, amount = -1, check = -1, name = -1, memo = -1, balance = -1;
    int currency = -1, accountType = -1, address = -1, bankID = -1, gross = -1, fee = -1;
    int columnType = -1, cleared = -1, reference = -1, reimbursed = -1, action = -1, price = -1;
    int security = -1, quantity = -1, commission = -1, transferred = -1, item = -1, ticker = -1;
};

// Keyword table -> target, in the order the passes try them after the date column.
struct TitleRule {
    const QString* table;
    int HeaderTargets::*target;
    // Passed to MatchList as its exclusion list. Only the check rule has one; every other lookup
    // passes an empty string.
    const QString* negative;
};

// The rules run top to bottom in each pass and skip any target that is already set, so earlier
// rules are looked up first.
const std::array kTitleRules = {
    TitleRule{&DepositKeywords, &HeaderTargets::in, nullptr},
    TitleRule{&WithdrawalKeywords, &HeaderTargets::out, nullptr},
    TitleRule{&AmountKeywords, &HeaderTargets::amount, nullptr},
    TitleRule{&CheckKeywords, &HeaderTargets::check, &CheckExcludedKeywords},
    TitleRule{&PayeeKeywords, &HeaderTargets::name, nullptr},
    TitleRule{&MemoKeywords, &HeaderTargets::memo, nullptr},
    TitleRule{&BalanceKeywords, &HeaderTargets::balance, nullptr},
    TitleRule{&CurrencyKeywords, &HeaderTargets::currency, nullptr},
    TitleRule{&AccountTypeKeywords, &HeaderTargets::accountType, nullptr},
    TitleRule{&AddressKeywords, &HeaderTargets::address, nullptr},
    TitleRule{&BankIDKeywords, &HeaderTargets::bankID, nullptr},
    TitleRule{&GrossKeywords, &HeaderTargets::gross, nullptr},
    TitleRule{&FeeKeywords, &HeaderTargets::fee, nullptr},
    TitleRule{&ColumnTypeKeywords, &HeaderTargets::columnType, nullptr},
    TitleRule{&ClearedKeywords, &HeaderTargets::cleared, nullptr},
    TitleRule{&ClearedKeywords, &HeaderTargets::cleared, nullptr},  // asked twice, as collected
    TitleRule{&ReferenceKeywords, &HeaderTargets::reference, nullptr},
    TitleRule{&ReimbursedKeywords, &HeaderTargets::reimbursed, nullptr},
    TitleRule{&InvestmentActionKeywords, &HeaderTargets::action, nullptr},
    TitleRule{&PriceKeywords, &HeaderTargets::price, nullptr},
    TitleRule{&SecurityNameKeywords, &HeaderTargets::security, nullptr},
    TitleRule{&QuantityKeywords, &HeaderTargets::quantity, nullptr},
    TitleRule{&CommissionKeywords, &HeaderTargets::commission, nullptr},
    TitleRule{&TransferredKeywords, &HeaderTargets::transferred, nullptr},
    TitleRule{&ItemKeywords, &HeaderTargets::item, nullptr},
    TitleRule{&TickerKeywords, &HeaderTargets::ticker, nullptr},
};

// Target -> the configuration field that takes its title.
struct TargetField {
    int HeaderTargets::*target;
    QString TCSVConfig::*field;
};

const std::array kTargetFields = {
    TargetField{&HeaderTargets::date, &TCSVConfig::DateField},
    TargetField{&HeaderTargets::in, &TCSVConfig::AmountInField},
    TargetField{&HeaderTargets::out, &TCSVConfig::AmountOutField},
    TargetField{&HeaderTargets::amount, &TCSVConfig::AmountField},
    TargetField{&HeaderTargets::check, &TCSVConfig::CheckField},
    TargetField{&HeaderTargets::name, &TCSVConfig::NameField},
    TargetField{&HeaderTargets::memo, &TCSVConfig::MemoField},
    TargetField{&HeaderTargets::balance, &TCSVConfig::BalanceField},
    TargetField{&HeaderTargets::currency, &TCSVConfig::CurrencyField},
    TargetField{&HeaderTargets::accountType, &TCSVConfig::AccountTypeField},
    TargetField{&HeaderTargets::address, &TCSVConfig::AddressField},
    TargetField{&HeaderTargets::bankID, &TCSVConfig::BankIDField},
    TargetField{&HeaderTargets::columnType, &TCSVConfig::ColumnTypeField},
    TargetField{&HeaderTargets::cleared, &TCSVConfig::ClearedField},
    TargetField{&HeaderTargets::reference, &TCSVConfig::ReferenceField},
    TargetField{&HeaderTargets::reimbursed, &TCSVConfig::ReimbursedField},
    TargetField{&HeaderTargets::action, &TCSVConfig::InvestmentActionField},
    TargetField{&HeaderTargets::price, &TCSVConfig::PriceField},
    TargetField{&HeaderTargets::security, &TCSVConfig::SecurityNameField},
    TargetField{&HeaderTargets::quantity, &TCSVConfig::QuantityField},
    TargetField{&HeaderTargets::commission, &TCSVConfig::CommissionField},
    TargetField{&HeaderTargets::transferred, &TCSVConfig::AmountTransferredField},
    TargetField{&HeaderTargets::item, &TCSVConfig::InvItemFIeld},
    TargetField{&HeaderTargets::ticker, &TCSVConfig::TickerField},
};

const QString kOpeningBalance = QStringLiteral("\"OPENING BALANCE\"");

// One pass over the titles: 1 exact, 2 start, 3 substring.
void matchTitles(const QStringList& H, int pass, QStringList& X, HeaderTargets& T)
{
    // Pass 1 asks for exact and start matches, pass 2 for start only, and pass 3 for neither. Each
    // pass loosens the match, and because set targets are skipped, a looser pass never replaces a
    // position a stricter one found.
    const bool exact = pass == 1;
    const bool start = pass <= 2;
    auto find = [&](const QString& table, const QString& negative) {
        return TMatchHelper::MatchList(H, table, exact, start, QString(), &X, negative, false, false);
    };
    find(IgnoredHeaderKeywords, QString());  // only excludes what no field may take
    const QString& dateTable = pass == 1 ? DateKeywordsExact : pass == 2 ? DateKeywordsStart : DateKeywordsAnywhere;
    if (T.date < 0)
        T.date = find(dateTable, QString());
    for (const TitleRule& rule : kTitleRules) {
        if (T.*rule.target >= 0)
            continue;
        // Once a deposit or a withdrawal column is known, no single amount column is sought at
        // all.
        if (rule.target == &HeaderTargets::amount && (T.in >= 0 || T.out >= 0))
            continue;
        T.*rule.target = find(*rule.table, rule.negative ? *rule.negative : QString());
    }
}

// A plain word list holds v when v followed by "," occurs anywhere in it.
bool inWordList(const QString& v, const QString& list)
{
    // Example with a list "CR,DR,": v "DR" finds "DR," and counts. A word not followed by a comma
    // in the list never counts.
    return list.contains(v + QLatin1Char(','));
}

bool followedByTwo(const QString& v, QChar separator)
{
    // Only the first separator counts. "12.34" has it at 2, with 5 - 2 - 1 = 2 characters after
    // it. "1.234,56" fails for '.' (6 characters after) but passes for ','.
    const qsizetype at = v.indexOf(separator);
    return at >= 0 && v.size() - at - 1 == 2;
}

bool hasTwoDecimals(const QString& v)
{
    if (followedByTwo(v, QLatin1Char('.')) || followedByTwo(v, QLatin1Char(',')))
        return true;
    // The regional separator is tried only when it is not '.', since '.' was already checked.
    const QChar decimal = platform::regionalSettings().decimalSeparator;
    return decimal != QLatin1Char('.') && followedByTwo(v, decimal);
}

// State of the cell-by-cell guess over the data lines.
struct DataGuess {
    // Starts from ListMappedColumns and grows as cells assign titles. A title in it is never
    // classified again.
    QStringList mapped;  // M: titles taken
    // a1 is the first column whose cell looked like an amount with two decimals, and a2 the next
    // different one. a2 comes from a later line, because rowAmount blocks a second candidate on
    // a1's line.
    QString a1, a2;      // amount column candidates
    bool typeDropped = false;
    bool rowAmount = false;
    // best and bestLength are reset at each scanned line, so the pick that survives the loop is
    // the last scanned line's.
    QString best;  // longest text cell of the current line
    qsizetype bestLength = 0;
};

// A type column whose cells turn out to be other words loses its mapping, unless its title
// names a BAI code column.
void checkTypeColumn(const QString& t, const QString& v, TCSVConfig& Config, DataGuess& g)
{
    // Acts only on the column already mapped as the type column; any other title returns at once.
    const qsizetype mappedAt = ColumnTitleIndex(g.mapped, t);
    if (mappedAt < 0 || !SameColumnTitle(t, Config.ColumnTypeField))
        return;
    const QString upper = t.toUpper();
    if (inWordList(v, DebitCreditWords) || upper.contains(QLatin1String("BAI")) ||
        upper.contains(QLatin1String("CODE")))
        return;
    // Removing the title from mapped lets classifyCell go on to classify this same cell.
    // typeDropped keeps any later cell from making a type column again.
    Config.ColumnTypeField.clear();
    g.mapped.removeAt(mappedAt);
    g.typeDropped = true;
}

void considerText(const QString& t, const QString& v, bool isAmount, TCSVConfig& Config, DataGuess& g)
{
    // The first lone "*" makes its column the cleared column; later "*" cells fall to the other
    // branches.
    if (v == QLatin1String("*") && Config.ClearedField.isEmpty()) {
        Config.ClearedField = t;
        g.mapped.append(t);
    } else if (v.size() == 3 && inWordList(v, GuessCurrencyCodes) && Config.CurrencyField.isEmpty()) {
        // a currency code: passed over on this line
    } else if (inWordList(v, DebitCreditWords) &&
               (!Config.AmountInField.isEmpty() || !Config.AmountOutField.isEmpty() ||
                !Config.AmountField.isEmpty() || !g.a1.isEmpty() || !g.a2.isEmpty()) &&
               Config.ColumnTypeField.isEmpty() && !g.typeDropped) {
        // A debit/credit word makes its column the type column only when some amount column is set
        // or guessed, no type column is set, and none was dropped.
        Config.ColumnTypeField = t;
        g.mapped.append(t);
    } else {
        // A cell counts as text when it is not an amount, not an exponent number, and longer than
        // the line's best so far. On equal lengths the earlier cell is kept.
        const bool text = !isAmount && !IsExponentNumber(v) && v.size() > g.bestLength;
        // While the memo is open, any text cell counts. Once the memo is set, text counts only
        // while the name is open and the title is not "TYPE".
        if (Config.MemoField.isEmpty() ? text : (Config.NameField.isEmpty() && text && t.toUpper() != u"TYPE")) {
            g.best = t;
            g.bestLength = v.size();
        }
    }
}

void classifyCell(const QString& t, const QString& v, TCSVConfig& Config, DataGuess& g)
{
    checkTypeColumn(t, v, Config, g);
    if (ColumnTitleIndex(g.mapped, t) >= 0)
        return;
    double x = 0;
    const bool isAmount = StrToAmount(v, x, true);
    double date = 0;
    // Dates are tried before amounts, so a cell that reads as both counts as a date. Date cells
    // return even when DateField is set, so a second date column never becomes an amount or text.
    if (!TDateHelper::CannotBeDate(v) && TDateHelper::ConvertDateInCurrentFormat(v, date, 0)) {
        if (Config.DateField.isEmpty()) {
            Config.DateField = t;
            g.mapped.append(t);
        }
        return;
    }
    // A cell is an amount candidate only while no amount field is configured, a slot is free and
    // this line has given no a1. Any such cell returns, whether or not it has two decimals.
    if (Config.AmountField.isEmpty() && Config.AmountInField.isEmpty() && Config.AmountOutField.isEmpty() &&
        isAmount && (g.a1.isEmpty() || g.a2.isEmpty()) && !g.rowAmount) {
        if (hasTwoDecimals(v)) {
            if (g.a1.isEmpty()) {
                g.a1 = t;
                g.rowAmount = true;
            } else if (!SameColumnTitle(t, g.a1)) {
                g.a2 = t;
            }
        }
        return;
    }
    considerText(t, v, isAmount, Config, g);
}

}  // namespace

void MapColumnsFromHeader(const QStringList& Lines, TCSVConfig& Config)
{
    // Called before the empty check, so an empty Lines still goes through it.
    ResetCSVConfigKeepLayout(Config, Config);
    if (Lines.isEmpty())
        return;
    QStringList H;
    GetHeaderFields(Lines, H, Config);
    QStringList X;
    HeaderTargets T;
    for (int pass = 1; pass <= 3; ++pass)
        matchTitles(H, pass, X, T);
    // A single "Debit" (or "Credit") column without an amount column holds signed amounts.
    if ((T.in >= 0) != (T.out >= 0) && T.amount < 0) {
        T.amount = T.in >= 0 ? T.in : T.out;
        T.in = T.out = -1;
    }
    for (const TargetField& entry : kTargetFields) {
        const int at = T.*entry.target;
        if (at >= 0 && at < H.size())
            Config.*entry.field = H.at(at);
    }
    // Exports from the franc-to-euro changeover carry the amount in both currencies; the
    // longer title would make the franc column the amount. tests/data/csv/french_layout.csv
    if (SameColumnTitle(Config.AmountField, u"Montant(FRANCS)")) {
        if (const qsizetype euros = ColumnTitleIndex(H, u"Montant(EUROS)"); euros >= 0)
            Config.AmountField = H.at(euros);
    }
    // Gross and fee become split 1 and split 2 only as a pair; either one alone maps to nothing.
    if (T.gross >= 0 && T.fee >= 0 && T.gross < H.size() && T.fee < H.size()) {
        Config.Split1Field = H.at(T.gross);
        Config.Split2Field = H.at(T.fee);
    }
}

bool GuessColumnsFromData(const QStringList& Lines, TCSVConfig& Config)
{
    if (Lines.isEmpty())
        return false;
    QStringList H;
    GetHeaderFields(Lines, H, Config);
    const qsizetype n = H.size();
    // StartLine is 1-based and taken as at least 1, and a header adds one line. StartLine 1 with a
    // header gives first = 1; StartLine 0 without a header gives 0.
    const qsizetype first = qMax(Config.StartLine, 1) - 1 + (Config.CHasHeader ? 1 : 0);
    if (first >= Lines.size())
        return false;
    DataGuess g;
    ListMappedColumns(Config, g.mapped);
    // true means every header column already has a field, so nothing is left to guess.
    if (g.mapped.size() >= n)
        return true;
    for (qsizetype i = first; i < Lines.size(); ++i) {
        // Lines where the matcher finds the quoted OPENING BALANCE are skipped before the line
        // state is reset.
        if (TMatchHelper::Match(Lines.at(i), kOpeningBalance, false, false))
            continue;
        QStringList cells = SplitCSVLine(Lines.at(i), Config.CFieldSeparator);
        // Short lines are padded with empty cells, which are then skipped. Cells past the header's
        // count are never read.
        while (cells.size() < n)
            cells.append(QString());
        g.rowAmount = false;
        g.best.clear();
        g.bestLength = 0;
        for (qsizetype k = 0; k < n; ++k) {
            // Cells are trimmed of control characters and upper-cased, so the word-list checks see
            // capitals.
            const QString v = parsetext::trimControls(cells.at(k)).toUpper();
            if (v.isEmpty())
                continue;
            classifyCell(H.at(k), v, Config, g);
            // Returning here also skips the amount and text assignments after the loop.
            if (g.mapped.size() >= n)
                return true;
        }
    }
    if (!g.a1.isEmpty() && !g.a2.isEmpty()) {
        Config.AmountOutField = g.a1;  // the first decimal column met holds withdrawals
        Config.AmountInField = g.a2;
    } else if (!g.a1.isEmpty()) {
        Config.AmountField = g.a1;
    }
    // The longest text cell goes to the memo first. Only when a memo exists does it become the
    // name, and then only if it does not match NotPayeeKeywords.
    if (!g.best.isEmpty()) {
        if (Config.MemoField.isEmpty())
            Config.MemoField = g.best;
        else if (Config.NameField.isEmpty() && !TMatchHelper::Match(g.best, NotPayeeKeywords, false, true))
            Config.NameField = g.best;
    }
    return false;
}
