#pragma once

// The record side of the QIF reader: what each line does in the state the headers set.
// The line loop (qif_parser.cpp) hands it one trimmed line at a time.

#include "model/import_callbacks.h"
#include "model/parser_commons.h"

#include "model/amount_parser.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class TParsedAccount;
class TParsedCategory;
class TParsedTransaction;

namespace qifreader {

// One line of a QIF file split as SplitQIFLine splits it, as views into the line.
struct QifLine {
    QStringView tag;
    QStringView subTag;
    QStringView value;
    QStringView fullValue;
};
QifLine splitLine(QStringView text);

// What the lines under the last header are.
enum class State {
    Transactions,
    Memorized,
    Categories,
    Securities,
    AccountRecord,
    None,         // "!Clear:AutoSwitch", or an account record ended by "^"
    AccountList,  // "!Option:AutoSwitch"
    Ignored,      // classes, tags, prices, budget, investment items, templates
};

struct Callbacks {
    TImportItemCallback item;
    TImportCategoryItemCallback category;
    TImportMemorizedItemCallback memorized;
};

// Where payee, memo, check number and category take their text from (ReassignFields).
struct RemapCodes {
    quint8 payee = 0;
    quint8 memo = 0;
    quint8 check = 0;
    quint8 category = 0;
};
RemapCodes& remapCodes();

class RecordReader {
public:
    RecordReader(const QString& filename, Callbacks callbacks, const QString& dateFormat, const QString& currency);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // One split line, the lineNumber-th of the file (from 1); a header or a field line of
    // the current state.
    void readLine(const QifLine& line, int lineNumber);
    // Whether an empty line here ends the record when a "C" line follows it.
    bool hasTouchedRecord() const;
    // End of the lines: the pending category and the open record are reported.
    void finish();
    // Last step, also after a failure: an account that got no transactions is freed.
    void settle();
    int count() const { return m_count; }
    // Answers whether an amount line after the current one carries a debit marker ("DR"),
    // asked at the first amount with a "CR" marker (TCreditMarker).
    void setDebitMarkerAhead(std::function<bool()> ahead) { m_debitMarkerAhead = std::move(ahead); }

private:
    void header(const QifLine& line);
    void typeHeader(QStringView value, const QString& upperValue);
    void accountHeader();
    void record(const QifLine& line);
    void accountRecordLine(const QifLine& line);
    void transactionLine(const QifLine& line);
    void categoryLine(const QifLine& line);
    void securityLine(const QifLine& line);
    void amountLine(QStringView value);
    bool readAmount(QStringView value, double& amount);
    void noteMarkers(QStringView value, const TAmountMarkers& markers, double& amount);
    void noteNoAmount(QStringView value);
    void splitLine(QStringView tag, QStringView value);
    void startSplitPart();
    void finishRecord(bool atEnd);
    void reportPendingCategory();
    TParsedAccount* currentAccount();
    TParsedTransaction* currentTransaction();

    QString m_fileName;
    Callbacks m_callbacks;
    QString m_dateFormat;
    QString m_currency;
    State m_state = State::Transactions;
    TParsedAccount* m_account = nullptr;
    TParsedTransaction* m_transaction = nullptr;
    TParsedTransaction* m_splitPart = nullptr;
    std::unique_ptr<TParsedCategory> m_category;
    int m_count = 0;
    int m_categoryCount = 0;
    // The line being read, and where the open record began and had its "D" line (0: none),
    // for naming a record that gives no date.
    int m_lineNumber = 0;
    int m_recordLine = 0;
    int m_dateLine = 0;
    // The open record's first amount text that was no number and its line, and whether an
    // amount line ("T", "U", "$" without split parts) or a split part's "$" line gave a
    // number: a record whose amounts are all no number, empty or missing has none.
    QString m_noAmountText;
    int m_noAmountLine = 0;
    bool m_amountRead = false;
    bool m_splitAmountRead = false;
    // What "CR" means in this file's amounts, decided at the first one that carries it: a
    // credit when some amount line of the file carries a debit marker too.
    std::optional<TCreditMarker> m_creditMarker;
    bool m_debitMarkerSeen = false;
    std::function<bool()> m_debitMarkerAhead;
    QString m_securityName;
    QString m_securitySymbol;
    QString m_securityType;
};

}  // namespace qifreader
