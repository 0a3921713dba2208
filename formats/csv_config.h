#pragma once

// The column mapping and layout of one CSV statement, and the ".csvmap" profile that keeps
// it between sessions.
//
// Every field ending in "Field" names a column by its title as the header line writes it
// (compared without regard to case or to the blanks around it, SameColumnTitle), or
// "Field1", "Field2", ... for files without titles; an empty text leaves the field
// unmapped. A profile is a list of KEY=value lines in a fixed key order; values are kept
// exactly as written, blanks included.

#include "platform/file_problem.h"

#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

struct TCSVConfig {
    QString CDateFormat;  // order the date column is read in; never stored in a profile
    QString DateField;
    QString MemoField;  // a title ending in "1" also takes its numbered siblings
    QString CheckField;
    QString AmountField;
    QString AmountInField;
    QString AmountOutField;
    QString ReferenceField;
    QString AccountField;
    QString AccountIDField;
    QString AccountTypeField;
    QString AddressField;
    QString CategoryField;
    QString TagField;
    QString ClassField;
    QString IIFTypeField;
    QString Memo2Field;
    QString ClearedField;
    QString ReimbursedField;
    QString InvestmentActionField;
    QString SecurityNameField;
    QString PriceField;
    QString QuantityField;
    QString CommissionField;
    QString AmountTransferredField;
    QString CurrencyField;
    QString BankIDField;
    QString ColumnTypeField;  // a word or code per row telling debits from credits
    bool CHasHeader = true;
    QChar CFieldSeparator = QLatin1Char(',');
    qint32 StartLine = 1;  // 1-based: the header line, or the first data line without one
    bool ReadyWithoutReview = false;
    QString Split1Field;
    QString Split2Field;
    QString Split3Field;
    QString Split4Field;
    QString Split5Field;
    QString Split6Field;
    QString BalanceField;
    QString NameField;
    QString NameTypeField;
    QString EntryField;
    QString AdjustmentField;
    QString BillableField;
    QString DescriptionField;
    QString NotesField;
    QString OutputAccountQIFType;  // values, not columns
    QString OutputAccountOFXType;
    QString OutputAccountName;
    QString OutputAccountID;
    QString ParentAccountNameField;
    QString ParentAccountIDField;
    QString ParentAccountTypeField;
    QString ParentClassField;
    QString InvItemFIeld;
    QString TickerField;
};

// Empties every mapping and output account field; the layout becomes: header on line 1,
// the regional list separator, the date helper's current date order, not ready.
void ClearCSVConfig(TCSVConfig& Config);
// Dest becomes an empty mapping with Source's start line, separator, header flag and date
// order. Source and Dest may be the same record.
void ResetCSVConfigKeepLayout(const TCSVConfig& Source, TCSVConfig& Dest);

// Appends the title of every mapped column (every text field but the date order and the
// output account values); a column named by two fields is listed twice.
void ListMappedColumns(const TCSVConfig& Config, QStringList& List);

// A mapped column with the profile key that names it ("DATE" and "Posted").
struct TCSVMappedColumn {
    QString Key;
    QString Title;
};
// The mapped columns in the profile's key order, as ListMappedColumns lists them.
QList<TCSVMappedColumn> MappedColumns(const TCSVConfig& Config);

// The account types a profile's OUTPUTACCOUNTOFXTYPE takes: those the default account type
// of the output takes ("CHECKING", "SAVINGS", "CREDIT CARD", "CREDITLINE", "INVESTMENT",
// "MONEYMRKT", "CD"), in the order the window lists them.
QStringList CSVOutputAccountOFXTypes();
// The one of them that Value names, letter case and the blanks around it aside; empty for
// any other text. A type the output does not take was dropped in silence and the export
// written as a checking account; a profile naming one is refused instead.
QString CSVOutputAccountOFXType(const QString& Value);

// Reads profile lines; keys are found without regard to case, the first line of a key
// counts, unknown keys are ignored.
void LoadCSVConfig(const QStringList& Lines, TCSVConfig& Config);
// Replaces Lines with the profile lines of Config.
void SaveCSVConfig(const TCSVConfig& Config, QStringList& Lines);

// Whether a column title of the export and a profile's value name the same column: letter
// case and the blanks around either do not count, so "AMOUNT= Amount" finds the title
// "Amount" and "AMOUNT=Amount" the title " Amount" of a "Date, Amount" line. The row reader
// and the check of a profile against an export both find columns by it.
bool SameColumnTitle(QStringView Title, QStringView Name);
// Where Titles holds the column that Name names (SameColumnTitle; the first such title), or
// -1. Every search of a title list for a column goes through here.
qsizetype ColumnTitleIndex(const QStringList& Titles, QStringView Name);

// The trimmed cell of the column titled Name (SameColumnTitle; the first such column), or
// "" when the header has no such title.
QString GetFieldByName(const QString& Name, const QStringList& Header, const QStringList& Row);
bool TryGetFieldByName(const QString& Name, const QStringList& Header, const QStringList& Row, QString& Value);

// A profile's bytes: the system ANSI code page when every character fits it, otherwise
// UTF-8 with a byte-order mark, so that titles such as "Дата" survive; lines end in CR LF.
QByteArray EncodeCSVProfile(const QStringList& Lines);
// Profile bytes to lines, decoded as statements and CSV exports are: a byte-order mark
// selects UTF-8 or UTF-16; without one the bytes are UTF-8 when they are valid UTF-8 (a
// profile written in a Linux or macOS editor), else the ANSI code page (one the program
// saved, or one written on Windows).
QStringList DecodeCSVProfile(const QByteArray& Bytes);

// The largest profile read: a profile is a few dozen short lines.
constexpr qint64 kCSVProfileSizeLimit = qint64(1024) * 1024;

// Whole-file forms of the two above; false when the file cannot be read or written, with
// the reason in *Problem. Only a regular file of at most kCSVProfileSizeLimit bytes is
// read: a pipe, a device or a folder under a profile's name is refused at once.
bool LoadCSVProfileFile(const QString& FileName, TCSVConfig& Config, platform::FileProblem* Problem = nullptr);
bool SaveCSVProfileFile(const QString& FileName, const TCSVConfig& Config, platform::FileProblem* Problem = nullptr);

// Profiles live in one folder, each in a file named after it: the profile "Visa" is
// "<folder>Visa.csvmap", and the files of other extensions there are no profiles.
inline constexpr QLatin1StringView kCSVProfileExtension(".csvmap");
// The file of the profile Name in Folder, which ends in a separator.
QString CSVProfilePath(const QString& Folder, const QString& Name);
// The names of the profiles in Folder, ordered by name without regard to case. Kinds says
// which entries count (QDir::Files and QDir::Hidden; QDir::System adds links to nothing,
// pipes and devices); the extension must be written in lower case.
QStringList CSVProfileNames(const QString& Folder, QDir::Filters Kinds);
