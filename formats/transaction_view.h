#pragma once

// Turns transactions into rows of text: the review list's header (27 columns), the
// captions of its right-aligned columns and the cell texts of one transaction, in either
// the view format set (dates and amounts for the screen) or the output set (for exported
// text). Cells are written with the platform's picture patterns under the process-wide
// regional settings, so the separators follow the user's locale unless the conversion has
// forced its own.
//
// The format sets, the header and the right-aligned list are process-wide. The header and
// the right-aligned list are built once from the captions as they stand at that moment; a
// caption translated later reaches them when refreshCaptions is called (the review list
// calls it after every translation, so its headers follow a change of language).

#include <QString>
#include <QStringList>

class TParsedTransaction;

// The eight configurable patterns and the four that cells are written with now.
struct TTransactionViewFormats {
    QString ViewDateFormat;
    QString ViewAmountFormat;
    QString ViewPriceFormat;
    QString ViewQuantityFormat;
    QString OutputDateFormat;
    QString OutputAmountFormat;
    QString OutputPriceFormat;
    QString OutputQuantityFormat;
    QString ActiveDateFormat;
    QString ActiveAmountFormat;
    QString ActivePriceFormat;
    QString ActiveQuantityFormat;
};

const TTransactionViewFormats& TransactionViewFormats();

class TParsedTransactionView {
public:
    TParsedTransactionView() = delete;

    // The review list's column captions, built on first use; the same list every call.
    static const QStringList& Header();
    // Captions of the columns shown right-aligned (compare without regard to case).
    static const QStringList& RightColumns();
    // Number of header columns; builds the header when it does not exist yet.
    static int ColumnCount();
    // Takes the captions as they stand now into the header and the right-aligned list,
    // once built; the lists stay the same objects and every column keeps its position.
    static void refreshCaptions();

    // Text of the header column at position n for the transaction, in the active formats;
    // empty for a position that no column holds.
    static QString ColumnValue(const TParsedTransaction& T, int n);
    // Makes the output (true) or view (false) formats active, then the text of every header
    // column in order. The header is built first when it does not exist yet.
    static QStringList Row(const TParsedTransaction& T, bool output);
    // The same into an existing list, which is cleared first.
    static void Row(const TParsedTransaction& T, bool output, QStringList& existingRow);

    // Copies the output set (true) or the view set (false) into the active formats.
    static void SetFormats(bool output);
    // Each stores one pattern; the active formats change at the next SetFormats only.
    static void SetViewDateFormat(const QString& s);
    static void SetViewAmountFormat(const QString& s);
    static void SetViewPriceFormat(const QString& s);
    static void SetViewQuantityFormat(const QString& s);
    static void SetOutputDateFormat(const QString& s);
    static void SetOutputAmountFormat(const QString& s);
    static void SetOutputPriceFormat(const QString& s);
    static void SetOutputQuantityFormat(const QString& s);

    // Fixed export layouts (Mint, POSH, QuickBooks, Xero) written with the output formats.
    static QStringList MintHeader();
    static QStringList MintRow(const TParsedTransaction& T);
    static QStringList POSHHeader();
    static QStringList POSHRow(const TParsedTransaction& T);
    static QStringList QBHeader();
    static QStringList QBRow(const TParsedTransaction& T);
    static QStringList XeroHeader();
    static QStringList XeroRow(const TParsedTransaction& T);
};

// Default formats with the view set active; drops the header and the right-aligned list so
// that the next Header call builds them, and with them the header positions, from the
// captions afresh.
void resetTransactionViewForTests();
