#pragma once

// Text routines the readers and the writer share: the split QIF line, the user's payee
// renaming rules, the clean-up of a bank's description, the payee and check number found
// in it, and the reassignment of payee, memo, check number and category. None of them
// raises for odd text; an unusable text gives the input back, or an empty text.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TParsedTransaction;

// One split line of a QIF file.
struct TagValue {
    QString Tag;        // first character, or the first two for lines beginning with "K"
    QString SubTag;     // for "M" and "!" values holding ":": the trimmed text before it
    QString Value;      // the rest after the tag, or after the ":" for "M" and "!"
    QString FullValue;  // the rest after the tag, unsplit
};

// Applies the first matching rule of lines "PATTERN=New value" to payee. A pattern
// matches when the upper-cased payee contains it; "WORD" replaces the occurrence, "WORD*"
// keeps the text before it, "*WORD" the text after it, "*WORD*" takes the new value alone,
// and "*" or "**" renames every payee. A line without "=" removes its pattern.
QString ApplyPayeeRules(const QString& payee, const QStringList& rules);

// The same rules read once, for applying them to every payee of a statement.
class TPayeeRules {
public:
    TPayeeRules() = default;
    explicit TPayeeRules(const QStringList& rules);

    // What ApplyPayeeRules gives for payee and the rule lines this was made from.
    QString apply(const QString& payee) const;
    const QStringList& lines() const { return m_lines; }

private:
    struct Rule {
        QString pattern;  // upper-cased and trimmed, stars removed
        QString newValue;
        bool leadingStar = false;
        bool trailingStar = false;
    };

    QStringList m_lines;
    QList<Rule> m_rules;  // lines with an empty pattern left out
};

// A bank description without boilerplate such as "BILL PAYMENT TO" and without a date
// in front or at the end. Those dates confirm no date order (TDateHelper::IsDateInText).
QString CleanDescription(const QString& text);

// A payee guessed from a bank description: boilerplate, card and reference numbers,
// times and trailing numbers removed. Never empty for a non-empty text.
QString ExtractPayee(const QString& text);

// The number behind "CHECK", "CHEQUE", "CHQ" or "CHK" in text, as written, or "".
QString ExtractCheckNumber(const QString& text);
// A check number without blanks around, stars, " T" marks, "^" and "|".
QString CleanCheckNumber(const QString& text);

// Where a field takes its text from in ReassignFields.
enum TFieldSource : quint8 {
    fsLeave = 0,
    fsCheckNumber = 1,
    fsMemo = 2,
    fsPayee = 3,
    fsRawCategory = 4,
    fsEmpty = 5,
};

// Sets payee, memo, check number and raw category of t, in this order, each from the
// field its code names as it was before the call (so two fields can swap). Codes 0 and
// above 5 leave a field alone; 5 empties it.
void ReassignFields(TParsedTransaction* t, quint8 PayeeSource, quint8 MemoSource, quint8 CheckNumberSource,
                    quint8 RawCategorySource);
