#pragma once

// Quicken Interchange Format (QIF): reading statements and writing their records.
//
// A QIF file is one field per line: a header line beginning with "!" says what the records
// that follow are ("!Type:Bank", "!Account", "!Type:Cat", "!Type:Security"...), every
// other line is one letter ("D" date, "T" amount, "P" payee, "S"/"E"/"$" split parts...)
// followed by its value, and "^" ends a record. The reader turns the lines into accounts,
// transactions with their split parts, categories, memorized transactions and securities;
// the writer turns transactions and accounts back into such lines, shaped for one of the
// import targets of qif_targets.h.
//
// TQIFParser holds class-level operations only and is never instantiated. The reader keeps
// nothing between calls except the remap codes set by SetRemap; the writer keeps its
// settings (SetDateFormat and the other setters) for the whole process.

#include "model/import_callbacks.h"
#include "model/parser_commons.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TParsedAccount;
class TParsedTransaction;

// Splits one QIF line: Tag is the first character ("KC"-style lines: the first two),
// FullValue the rest, Value the same except that for "M" and "!" lines holding ":" it is
// the trimmed text behind the first ":" and SubTag the trimmed text before it. A line in
// double quotes loses them first. An empty line leaves all four empty.
void SplitQIFLine(const QString& text, TagValue& value);

class TQIFParser {
public:
    TQIFParser() = delete;

    // ---- reading ----

    // Reads QIF lines into accounts (named after the file without its folder) and reports
    // every finished transaction record through ViewCallback, memorized ones through
    // ViewMemorizedCallback and categories through ViewCategoryCallback (both may be unset:
    // then those records are not reported); the receiver owns what it gets. LoadCallback
    // gets mode 0 first, mode 1 with the count of finished records before every line
    // (false stops reading; the open record is still finished) and mode 2 last, also when
    // an exception leaves the reader. ResetCallback is never called: dates are read once in
    // the order aDateFormat names (empty: the preferred one), and reading all of a file's
    // dates in the one order that suits them is left to the caller (TDateRescan). aCurrency becomes the
    // currency of every account made. A line "^rest" is replaced in list by "^" and "rest".
    // Returns the number of transaction records finished (split parts not counted).
    static int ParseStrings(QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback,
                            const TImportCategoryItemCallback& ViewCategoryCallback,
                            const TImportMemorizedItemCallback& ViewMemorizedCallback,
                            const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                            const QString& aCurrency);

    // The same for the whole text of a file, read as the lines it splits into at CR LF, LF
    // or CR; the text is never split into a list of lines.
    static int ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency);

    // Reads the file as UTF-8, or when that gives no lines by its byte-order mark, else in
    // the system ANSI code page, then ParseStrings. Any failure gives 0 and goes no further.
    static int ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency);

    // Where payee, memo, check number and category of every record read take their text
    // from (codes of ReassignFields; 0 leaves a field as read). All 0 at start-up.
    static void SetRemap(quint8 PayeeAs, quint8 MemoAs, quint8 CheckAs, quint8 CategoryAs);

    // ---- writing ----

    // Clears QIFLines and fills it with the record of T for QIFTarget (an index of the
    // target list), amounts with AmountDecimals and prices and quantities with
    // SharesDecimals decimals, written with "," as the decimal separator when
    // QIFDecimalComma is set.
    static QStringList& TransactionToQIF(TParsedTransaction* T, QStringList& QIFLines, bool QIFDecimalComma,
                                         int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                         quint8 QIFTarget);
    // Adds QIFType followed by QIFValue as one line, unless QIFValue is empty.
    static void TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType, const QString& QIFValue);
    // Replaces QIFLines by the "!Type:" line of A; targets that want an account block get
    // it added to AccountLines.
    static QStringList& QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines, QStringList& AccountLines,
                                       const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                       quint8 QIFTarget);
    // Puts the account list of AccList (entries that are no account are skipped) in front
    // of what QIFLines holds.
    static QStringList& QIFAccountListInfo(const QList<TParsedAccount*>& AccList, QStringList& QIFLines,
                                           const QString& DefaultAccountType, const QString& DefaultAccountLabel);
    // "Bank", "CCard", "Cash", "Invst", "Oth A" or "Oth L" for an account's raw type
    // (DefaultAccountType when it is empty).
    static QString QIFAccountType(const QString& RawAccountType, const QString& DefaultAccountType);
    // The date pattern of a target; empty for one that uses the writer's date format.
    static QString OutputDateFormatForTarget(quint8 QIFTarget);
    // The action upper-cased and trimmed, "BUY..." and "SELL..." variants folded into
    // "BUY" and "SELL" ("BUYX" and "SELLX" stay).
    static QString GetInvestmentAction(const QString& RawAction);
    // Characters QIF importers take as markers: "*" becomes "-", "!" ".", "'" a blank.
    static QString Cleanup(const QString& s);

    static void SetDateFormat(const QString& s);
    static void SetLimitMemo(bool value);
    static void SetLimitCategory(bool value);
    static void SetPassTransactionID(bool value);
    static void SetBuyChangeToReinvDiv(bool value);
    static void SetDuplicatePayeeMemo(bool value);
    static void SetUseMemoForPayee(bool value);
};

// The writer's settings, as the setters above leave them.
struct QIFWriterSettingsData {
    QString dateFormat = QStringLiteral("MM/DD'YYYY");
    bool limitMemo = false;
    bool limitCategory = false;
    bool passTransactionID = false;
    // Kept for callers that set them; the writer does not consult them.
    bool buyChangeToReinvDiv = false;
    bool duplicatePayeeMemo = false;
    bool useMemoForPayee = false;
};

const QIFWriterSettingsData& QIFWriterSettings();
// Start-up values of the writer's settings.
void resetQIFSettingsForTests();
