// The mapping rows of the column-mapping dialog and the rules behind its controls.

#include "ui/csv_mapping_rows.h"

#include "formats/column_captions.h"

// Builds the rows in the order the dialog shows them: the eleven fixed fields, then one row per
// split part, then Balance. ApplyCSVMappingChoices pairs choices with rows by this position, so
// reordering the rows changes which field each choice writes.
QList<TCSVMappingRow> CSVMappingRows()
{
    const TTransactionColumnCaptions& c = TransactionColumnCaptions();
    QList<TCSVMappingRow> rows = {
        {c.field(TransactionField::Date), &TCSVConfig::DateField},
        {c.field(TransactionField::Memo), &TCSVConfig::MemoField},
        {c.field(TransactionField::Amount), &TCSVConfig::AmountField},
        {c.field(TransactionField::Debit), &TCSVConfig::AmountOutField},
        {c.field(TransactionField::Credit), &TCSVConfig::AmountInField},
        {c.field(TransactionField::Name), &TCSVConfig::NameField},
        {c.field(TransactionField::DocNumber), &TCSVConfig::CheckField},
        {c.field(TransactionField::UniqueTransactionId), &TCSVConfig::ReferenceField},
        {c.field(TransactionField::AccountType), &TCSVConfig::AccountTypeField},
        {c.field(TransactionField::AccountNumber), &TCSVConfig::AccountIDField},
        {c.field(TransactionField::DebitCredit), &TCSVConfig::ColumnTypeField},
    };
    // Split part n writes the field at index n of this table, so split row 0 fills Split1Field.
    QString TCSVConfig::*const splits[] = {&TCSVConfig::Split1Field, &TCSVConfig::Split2Field,
                                           &TCSVConfig::Split3Field, &TCSVConfig::Split4Field,
                                           &TCSVConfig::Split5Field, &TCSVConfig::Split6Field};
    for (int part = 0; part < kSplitColumnCount; ++part)
        rows.append({c.splitAmount(part), splits[part]});
    rows.append({c.field(TransactionField::Balance), &TCSVConfig::BalanceField});
    return rows;
}

QString CSVMappingUnusedText()
{
    return QStringLiteral("Do not use");
}

QString CSVProfilePlaceholderText()
{
    return QStringLiteral("Enter profile name here");
}

QStringList CSVMappingItems(const QStringList& titles)
{
    return QStringList{CSVMappingUnusedText()} + titles;
}

int CSVMappingIndexOf(const QString& field, const QStringList& titles)
{
    if (field.isEmpty())
        return 0;
    // Adds one to the title index to skip the "Do not use" item at 0, so a field matching the
    // title at index 2 starts on item 3.
    return static_cast<int>(ColumnTitleIndex(titles, field)) + 1;
}

int CSVOutputTypeIndexOf(const QString& type)
{
    const qsizetype i = CSVOutputAccountOFXTypes().indexOf(CSVOutputAccountOFXType(type));
    // A type missing from the list (indexOf gives -1) starts on item 0.
    return i < 0 ? 0 : static_cast<int>(i);
}

void ApplyCSVMappingChoices(const QList<int>& choices, const QStringList& titles, TCSVConfig& config)
{
    const QList<TCSVMappingRow> rows = CSVMappingRows();
    // Walks rows and choices together and stops at the shorter list, so extra entries on either
    // side are ignored.
    for (qsizetype i = 0; i < rows.size() && i < choices.size(); ++i) {
        const int item = choices.at(i);
        if (item < 0)
            continue;  // a list without a selection leaves its field alone
        // An item from 1 to titles.size() writes title item-1: item 3 with titles Date, Memo,
        // Amount writes "Amount". Item 0, or any item past the last title, empties the field.
        config.*(rows.at(i).field) = item >= 1 && item <= titles.size() ? titles.at(item - 1) : QString();
    }
}

bool IsGivenProfileName(const QString& text)
{
    // Trims first, so a name of only spaces counts as blank. The placeholder is compared after
    // trimming.
    const QString name = text.trimmed();
    return !name.isEmpty() && name != CSVProfilePlaceholderText();
}

bool IsSafeProfileName(const QString& name)
{
    // Refuses both path separators, and ".." anywhere in the name, so "a..b" is refused too.
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

QString UnsafeProfileNameText()
{
    return QStringLiteral("A profile name cannot contain \"/\", \"\\\" or \"..\". Please choose another name.");
}
