#pragma once

// Writing a QFX file from the checked rows of the review list: writeFile does it all in its
// order (the writer settings from the output options, numbers written with a decimal
// point, the document built group by group from the rows in display order, the bytes in
// the encoding chosen, saved atomically) and says how it ended. The rest are its parts, and
// the names the save dialog proposes and writes to.

#include "formats/ofx_parser.h"
#include "model/account_type_code.h"
#include "platform/file_problem.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QfxOutput;
class TParsedTransaction;

// The output options as the output panel holds them.
struct TQfxOutputOptions {
    QString encoding = QStringLiteral("Western");
    double balance = 0;
    bool payeeMemoDuplicate = true;
    QString currency = QStringLiteral("USD");
    QString bankID;
    QString accountNumber = QStringLiteral("10000001");
    QString accountType = QStringLiteral("CHECKING");
    int target = 0;
    QString branchID;
    bool deterministicReference = false;
    QString intuBid = QStringLiteral("3000");
};

// How writing a QFX file ended.
struct TQfxWriteResult {
    enum class Outcome {
        Written,
        NotSaved,      // the file could not be written; the old one, if any, is as it was
        WriterFailed,  // an error while the document was made or written; the file is as it was
        // The name is a link that another account left in a sticky folder anyone may write
        // to (/tmp); it is not followed, and the file it names is as it was.
        LinkRefused,
    };
    Outcome outcome = Outcome::Written;
    // Why it was not written: what the platform found for NotSaved and LinkRefused (None
    // when written), the error's own text for WriterFailed.
    platform::FileProblem problem;
    QString writerError;

    bool written() const { return outcome == Outcome::Written; }
};

class TQfxExport {
public:
    TQfxExport() = delete;

    // The account types of each message set, in the order they are written, as the writer
    // gives an account's type (TOFXWriter::StatementAccountType).
    static const QList<TAccountTypeCode>& bankTypes();
    static const QList<TAccountTypeCode>& creditCardTypes();
    static const QList<TAccountTypeCode>& investmentTypes();

    // Writes rows (the checked transactions in display order) to path as a QFX file with
    // the options. The options become the writer settings, in this order: encoding,
    // balance, then the decimal separator is "." so the file's numbers are read the same
    // everywhere, then payee as memo, currency, bank ID, account number, account type,
    // non-numeric check numbers allowed, target, branch ID, deterministic reference,
    // INTU.BID for banks and credit cards, split transactions written separately. They stay
    // in force after the call, as the writer's settings do. The document goes to path in
    // the options' encoding, replacing an existing file only once it is complete. However
    // it ends, the decimal separator is userDecimalSeparator again afterwards.
    static TQfxWriteResult writeFile(const QList<TParsedTransaction*>& rows, const TQfxOutputOptions& options,
                                     const QString& path, QChar userDecimalSeparator);

    // Appends one message set: its header before the first row of its types, an account
    // block opened at every change of account, each transaction, the footers. rows are the
    // checked transactions in display order. Nothing when no row is of its types.
    static void PrepareOFXAccountType(QfxOutput& out, const QList<TParsedTransaction*>& rows,
                                      const QList<TAccountTypeCode>& ATypes);
    static void PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                      const QList<TAccountTypeCode>& ATypes);
    // The whole document: header, the three message sets, footer. An account without a type
    // of its own takes the writer's default account type setting.
    static void writeDocument(QfxOutput& out, const QList<TParsedTransaction*>& rows, const QString& intuBid);
    // The whole document as the bytes of the file, written straight without a list of lines
    // in between: each line followed by CR LF, in the encoding named: "Japanese" (code page
    // 932), "Hebrew" (1255), "Unicode" (UTF-8 with a byte-order mark), else the system ANSI
    // code page.
    static QByteArray documentBytes(const QList<TParsedTransaction*>& rows, const QString& intuBid,
                                    const QString& encoding);

    // The name the save dialog proposes for the file-name box's text.
    static QString proposedFileName(const QString& fileNameBoxText, bool showsPlaceholder);
    // The name with its extension (the part from its last ".") replaced by ".qfx".
    static QString withQfxExtension(const QString& name);
    // The file a name chosen in the save dialog is written to: the name with ".qfx" in
    // place of its extension, unless it already ends in ".qfx" in another letter case
    // (OUT.QFX), which names the very file the user picked.
    static QString savedFileName(const QString& chosen);
};
