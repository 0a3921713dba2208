#pragma once

// What a conversion writes and how it is saved, apart from the window: the writer
// settings from the output options, the document built group by group from the checked
// rows in display order, the output name, and the bytes on disk. No widgets here.

#include "formats/ofx_parser.h"
#include "model/account_type_code.h"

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

class TQfxExport {
public:
    TQfxExport() = delete;

    // The account types of each message set, in the order they are written.
    static const QList<TAccountTypeCode>& bankTypes();
    static const QList<TAccountTypeCode>& creditCardTypes();
    static const QList<TAccountTypeCode>& investmentTypes();

    // Hands the options to the writer settings. The caller sets the decimal separator to
    // "." between the balance and the rest (see TfmMain::btSaveClick).
    static void applyEncodingAndBalance(const TQfxOutputOptions& options);
    static void applyRemainingSettings(const TQfxOutputOptions& options);

    // The account type a transaction is grouped by when its account has none: the type the
    // output options name, or checking when the list does not know that text.
    static TAccountTypeCode defaultAccountType(const QString& accountTypeText);

    // Appends one message set: its header before the first row of its types, an account
    // block opened at every change of account, each transaction, the footers. rows are the
    // checked transactions in display order. Nothing when no row is of its types.
    static void PrepareOFXAccountType(QfxOutput& out, const QList<TParsedTransaction*>& rows,
                                      const QList<TAccountTypeCode>& ATypes, TAccountTypeCode defaultType);
    static void PrepareOFXAccountType(QStringList& OFXLines, const QList<TParsedTransaction*>& rows,
                                      const QList<TAccountTypeCode>& ATypes, TAccountTypeCode defaultType);
    // The whole document: header, the three message sets, footer.
    static void writeDocument(QfxOutput& out, const QList<TParsedTransaction*>& rows, const QString& intuBid,
                              const QString& accountTypeText);
    static QStringList buildDocument(const QList<TParsedTransaction*>& rows, const QString& intuBid,
                                     const QString& accountTypeText);
    // The whole document as the bytes of the file, written straight in the encoding named
    // (see encodeDocument) without a list of lines in between.
    static QByteArray documentBytes(const QList<TParsedTransaction*>& rows, const QString& intuBid,
                                    const QString& accountTypeText, const QString& encoding);

    // The lines, each followed by CR LF, in the encoding named: "Japanese" (code page 932),
    // "Hebrew" (1255), "Unicode" (UTF-8 with a byte-order mark), else the system ANSI code
    // page.
    static QByteArray encodeDocument(const QStringList& lines, const QString& encoding);
    // Writes the bytes as a whole: an existing file is replaced only once the new content
    // is complete. False when the file cannot be written; *reason then has the system's word.
    static bool saveDocument(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

    // The name the save dialog proposes for the file-name box's text.
    static QString proposedFileName(const QString& fileNameBoxText, bool showsPlaceholder);
    // The name with its extension (the part from its last ".") replaced by ".qfx".
    static QString withQfxExtension(const QString& name);
    // The file a name chosen in the save dialog is written to: the name with ".qfx" in
    // place of its extension, unless it already ends in ".qfx" in another letter case
    // (OUT.QFX), which names the very file the user picked.
    static QString savedFileName(const QString& chosen);
    // The folder of a path with its trailing separator; empty when the path has none.
    static QString folderWithSeparator(const QString& path);
};
