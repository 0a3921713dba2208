/*
 * Converts a TCSVConfig column mapping to and from KEY=value profile lines, and from lines to file
 * bytes, and finds a named column in a header and row. The kProfileKeys table pairs each key with
 * a member pointer, and loading, saving and MappedColumns all walk it, so its order is the order
 * lines are written and mapped columns are listed. Loading clears the config, fills every keyed
 * field, then parses the three layout keys by hand. Saving writes only non-empty values, and
 * reading an absent key gives empty text, so an unmapped field survives a save and load as empty.
 */
#include "formats/csv_config.h"

#include "formats/csv_lines.h"
#include "model/date_helper.h"
#include "model/parse_text.h"
#include "model/text_helpers.h"
#include "platform/code_page.h"
#include "platform/regional_settings.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <array>

namespace {

// One table entry; the member pointer lets a single loop read, write or list every text field, and
// nullptr marks HASHEADER, STARTLINE and FIELDSEPARATOR, which layoutValue and LoadCSVConfig
// handle separately.
struct ProfileKey {
    const char16_t* key;
    QString TCSVConfig::*field;  // nullptr for the three layout keys
};

// Profile keys in the order they are written. The three layout keys have no text field.
const std::array kProfileKeys = {
    ProfileKey{u"DATE", &TCSVConfig::DateField},
    ProfileKey{u"MEMO", &TCSVConfig::MemoField},
    ProfileKey{u"CHECK", &TCSVConfig::CheckField},
    ProfileKey{u"AMOUNT", &TCSVConfig::AmountField},
    ProfileKey{u"IN", &TCSVConfig::AmountInField},
    ProfileKey{u"OUT", &TCSVConfig::AmountOutField},
    ProfileKey{u"NAME", &TCSVConfig::NameField},
    ProfileKey{u"REFERENCE", &TCSVConfig::ReferenceField},
    ProfileKey{u"ACCOUNT", &TCSVConfig::AccountField},
    ProfileKey{u"ACCOUNTID", &TCSVConfig::AccountIDField},
    ProfileKey{u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField},
    ProfileKey{u"ADDRESS", &TCSVConfig::AddressField},
    ProfileKey{u"CATEGORY", &TCSVConfig::CategoryField},
    ProfileKey{u"TAGS", &TCSVConfig::TagField},
    ProfileKey{u"CLASS", &TCSVConfig::ClassField},
    ProfileKey{u"IIFTYPE", &TCSVConfig::IIFTypeField},
    ProfileKey{u"MEMO2", &TCSVConfig::Memo2Field},
    ProfileKey{u"CLEAR", &TCSVConfig::ClearedField},
    ProfileKey{u"REIMBURSE", &TCSVConfig::ReimbursedField},
    ProfileKey{u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField},
    ProfileKey{u"SECURITYNAME", &TCSVConfig::SecurityNameField},
    ProfileKey{u"PRICE", &TCSVConfig::PriceField},
    ProfileKey{u"QUANTITY", &TCSVConfig::QuantityField},
    ProfileKey{u"COMMISSION", &TCSVConfig::CommissionField},
    ProfileKey{u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField},
    ProfileKey{u"CURRENCY", &TCSVConfig::CurrencyField},
    ProfileKey{u"BANKID", &TCSVConfig::BankIDField},
    ProfileKey{u"COLUMNTYPE", &TCSVConfig::ColumnTypeField},
    ProfileKey{u"SPLIT1", &TCSVConfig::Split1Field},
    ProfileKey{u"SPLIT2", &TCSVConfig::Split2Field},
    ProfileKey{u"SPLIT3", &TCSVConfig::Split3Field},
    ProfileKey{u"SPLIT4", &TCSVConfig::Split4Field},
    ProfileKey{u"SPLIT5", &TCSVConfig::Split5Field},
    ProfileKey{u"SPLIT6", &TCSVConfig::Split6Field},
    ProfileKey{u"BALANCE", &TCSVConfig::BalanceField},
    ProfileKey{u"HASHEADER", nullptr},
    ProfileKey{u"STARTLINE", nullptr},
    ProfileKey{u"FIELDSEPARATOR", nullptr},
    ProfileKey{u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType},
    ProfileKey{u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType},
    ProfileKey{u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName},
    ProfileKey{u"OUTPUTACCOUNTID", &TCSVConfig::OutputAccountID},
    ProfileKey{u"NAMETYPE", &TCSVConfig::NameTypeField},
    ProfileKey{u"ENTRY", &TCSVConfig::EntryField},
    ProfileKey{u"BILLABLE", &TCSVConfig::BillableField},
    ProfileKey{u"DESCRIPTION", &TCSVConfig::DescriptionField},
    ProfileKey{u"NOTES", &TCSVConfig::NotesField},
    ProfileKey{u"ADJUSTMENT", &TCSVConfig::AdjustmentField},
    ProfileKey{u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField},
    ProfileKey{u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField},
    ProfileKey{u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField},
    ProfileKey{u"PARENTCLASS", &TCSVConfig::ParentClassField},
    ProfileKey{u"INVITEM", &TCSVConfig::InvItemFIeld},
    ProfileKey{u"TICKER", &TCSVConfig::TickerField},
};

// Value of the first line whose text before its first "=" is Key (case ignored); "" when
// no line has that key. Everything after the "=" is the value, blanks included.
QString profileValue(const QStringList& Lines, QStringView Key)
{
    // Returns on the first match, so with "DATE=a" then "date=b" the value is "a".
    for (const QString& line : Lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The key is the whole text before the first "=", untrimmed: "DATE==x" gives key "DATE"
        // and value "=x", while " DATE=x" and "DATE2=x" do not match "DATE". Lines without "=" are
        // skipped.
        if (eq >= 0 && QStringView(line).left(eq).compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    // Callers only test isEmpty, so an absent key and an empty value read alike.
    return {};
}

// The layout keys' values as written.
QString layoutValue(const TCSVConfig& Config, QStringView Key)
{
    // The flag becomes "1" or "0" and the start line a number, so both are non-empty and
    // SaveCSVConfig always writes them.
    if (Key == u"HASHEADER")
        return IfThenStr(Config.CHasHeader, QStringLiteral("1"), QStringLiteral("0"));
    if (Key == u"STARTLINE")
        return QString::number(Config.StartLine);
    // Reached for any key but the two above; SaveCSVConfig only calls this for the nullptr
    // entries, leaving FIELDSEPARATOR here.
    return QString(Config.CFieldSeparator);
}

}  // namespace

void ClearCSVConfig(TCSVConfig& Config)
{
    // Value-initialising resets every field, then the layout is set; the separator comes from the
    // regional settings rather than the struct's ',' default.
    Config = TCSVConfig{};
    Config.CHasHeader = true;
    Config.StartLine = 1;
    Config.CFieldSeparator = platform::regionalSettings().listSeparator;
    Config.CDateFormat = TDateHelper::GetCurrentDateFormat();
    Config.ReadyWithoutReview = false;
}

void ResetCSVConfigKeepLayout(const TCSVConfig& Source, TCSVConfig& Dest)
{
    // The layout is copied into locals before ClearCSVConfig because Source and Dest may be the
    // same record, and clearing first would wipe the values being kept.
    const qint32 startLine = Source.StartLine;
    const QChar separator = Source.CFieldSeparator;
    const bool hasHeader = Source.CHasHeader;
    const QString dateFormat = Source.CDateFormat;
    ClearCSVConfig(Dest);
    Dest.StartLine = startLine;
    Dest.CFieldSeparator = separator;
    Dest.CHasHeader = hasHeader;
    Dest.CDateFormat = dateFormat;
}

QList<TCSVMappedColumn> MappedColumns(const TCSVConfig& Config)
{
    QList<TCSVMappedColumn> columns;
    for (const ProfileKey& entry : kProfileKeys) {
        // Layout keys have no field, and the OUTPUT... keys hold account values rather than column
        // titles, so neither is a mapped column.
        if (!entry.field || QStringView(entry.key).startsWith(u"OUTPUT"))
            continue;
        // Empty means unmapped; a title mapped by two fields appears once per field, in table
        // order.
        if (!(Config.*entry.field).isEmpty())
            columns.append({QString::fromUtf16(entry.key), Config.*entry.field});
    }
    return columns;
}

void ListMappedColumns(const TCSVConfig& Config, QStringList& List)
{
    for (const TCSVMappedColumn& column : MappedColumns(Config))
        List.append(column.Title);
}

void LoadCSVConfig(const QStringList& Lines, TCSVConfig& Config)
{
    // Clearing first leaves the regional separator, the current date order and ReadyWithoutReview
    // false when the profile says nothing about them; CDateFormat is never read from a profile.
    ClearCSVConfig(Config);
    for (const ProfileKey& entry : kProfileKeys) {
        if (entry.field)
            Config.*entry.field = profileValue(Lines, entry.key);
    }
    // PAYEE is read only when NAME is absent or empty.
    if (Config.NameField.isEmpty())
        Config.NameField = profileValue(Lines, u"PAYEE");
    const QString separator = profileValue(Lines, u"FIELDSEPARATOR");
    // Only the first character is kept: "FIELDSEPARATOR=;;" gives ';'. An absent or empty value
    // keeps the regional separator.
    if (!separator.isEmpty())
        Config.CFieldSeparator = separator.at(0);
    // Only exactly "1" means true, so a profile without HASHEADER loads as having no header,
    // unlike the cleared default of true.
    Config.CHasHeader = profileValue(Lines, u"HASHEADER") == QLatin1String("1");
    Config.StartLine = qMax(1, parsetext::wholeNumberOr(profileValue(Lines, u"STARTLINE"), 1));
}

void SaveCSVConfig(const TCSVConfig& Config, QStringList& Lines)
{
    // Lines is replaced, not appended to.
    Lines.clear();
    for (const ProfileKey& entry : kProfileKeys) {
        const QString key = QString::fromUtf16(entry.key);
        const QString value = entry.field ? Config.*entry.field : layoutValue(Config, key);
        // Empty mapping and output values produce no line; LoadCSVConfig reads a missing key as
        // empty, so the round trip holds.
        if (!value.isEmpty())
            Lines.append(key + QLatin1Char('=') + value);
    }
}

QStringList CSVOutputAccountOFXTypes()
{
    // The order here is the order CSVOutputAccountOFXType tries them and the list callers show.
    return {QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"),   QStringLiteral("CREDIT CARD"),
            QStringLiteral("CREDITLINE"), QStringLiteral("INVESTMENT"), QStringLiteral("MONEYMRKT"),
            QStringLiteral("CD")};
}

QString CSVOutputAccountOFXType(const QString& Value)
{
    // The trimmed input is compared case-insensitively and the list's own spelling returned: "
    // credit card " gives "CREDIT CARD".
    const QStringView value = parsetext::trimControlsView(Value);
    for (const QString& type : CSVOutputAccountOFXTypes()) {
        if (value.compare(type, Qt::CaseInsensitive) == 0)
            return type;
    }
    return {};
}

bool SameColumnTitle(QStringView Title, QStringView Name)
{
    return parsetext::trimControlsView(Title).compare(parsetext::trimControlsView(Name), Qt::CaseInsensitive) == 0;
}

qsizetype ColumnTitleIndex(const QStringList& Titles, QStringView Name)
{
    // Linear scan; the first matching title wins when a header repeats a title.
    for (qsizetype i = 0; i < Titles.size(); ++i) {
        if (SameColumnTitle(Titles.at(i), Name))
            return i;
    }
    return -1;
}

bool TryGetFieldByName(const QString& Name, const QStringList& Header, const QStringList& Row, QString& Value)
{
    // Cleared first, so a false return leaves Value empty.
    Value.clear();
    const qsizetype i = ColumnTitleIndex(Header, Name);
    if (i < 0)
        return false;
    // A row shorter than the header still returns true, with an empty Value, because the title was
    // found.
    if (i < Row.size())
        Value = parsetext::trimControls(Row.at(i));
    return true;
}

// The result cannot tell a missing title from an empty cell; TryGetFieldByName can.
QString GetFieldByName(const QString& Name, const QStringList& Header, const QStringList& Row)
{
    QString value;
    TryGetFieldByName(Name, Header, Row, value);
    return value;
}

QByteArray EncodeCSVProfile(const QStringList& Lines)
{
    QString text;
    // Every line, the last included, ends in CR LF.
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    const int ansi = platform::systemAnsiCodePage();
    // Text that does not fit the ANSI code page, or whose ANSI bytes read back differently, falls
    // through to UTF-8 with a byte-order mark.
    if (platform::fitsCodePage(text, ansi)) {
        // Profiles are read as UTF-8 whenever their bytes are valid UTF-8, so ANSI bytes that
        // happen to be ("Ã©" gives C3 A9, the UTF-8 of "é") go out as UTF-8 with a mark.
        QByteArray bytes = platform::encodeText(text, ansi);
        // The bytes are decoded the way profiles are read, and kept only if that reproduces the
        // text exactly.
        if (platform::readStatementText(bytes, platform::AnsiFallback::ByteOrderMark) == text)
            return bytes;
    }
    return platform::byteOrderMark(platform::kCodePageUtf8) + platform::encodeText(text, platform::kCodePageUtf8);
}

QStringList DecodeCSVProfile(const QByteArray& Bytes)
{
    return DecodeCSVFile(Bytes);
}

bool LoadCSVProfileFile(const QString& FileName, TCSVConfig& Config, platform::FileProblem* Problem)
{
    const std::optional<QByteArray> bytes = platform::readRegularFileBytes(FileName, kCSVProfileSizeLimit, Problem);
    // On a failed read Config is left untouched and the reason is whatever readRegularFileBytes
    // put in *Problem.
    if (!bytes)
        return false;
    LoadCSVConfig(DecodeCSVProfile(*bytes), Config);
    return true;
}

bool SaveCSVProfileFile(const QString& FileName, const TCSVConfig& Config, platform::FileProblem* Problem)
{
    QStringList lines;
    SaveCSVConfig(Config, lines);
    // The result and *Problem are those of writeFileAtomically.
    return platform::writeFileAtomically(FileName, EncodeCSVProfile(lines), Problem);
}

QString CSVProfilePath(const QString& Folder, const QString& Name)
{
    // Plain concatenation, so Folder must already end in a separator: "C:/p/" and "Visa" give
    // "C:/p/Visa.csvmap".
    return Folder + Name + kCSVProfileExtension;
}

QStringList CSVProfileNames(const QString& Folder, QDir::Filters Kinds)
{
    // QDir::CaseSensitive makes the filter match only the lower-case extension, so "Visa.CSVMAP"
    // is not listed; sorting ignores case.
    QStringList names = QDir(Folder).entryList({QStringLiteral("*") + kCSVProfileExtension},
                                               Kinds | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase);
    for (QString& name : names)
        name.chop(kCSVProfileExtension.size());
    return names;
}
