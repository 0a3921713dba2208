#pragma once

// The window's words for a statement file that gives nothing: one the load gate does not
// read, one that cannot be read, one whose reader finds no transaction; and for one whose
// text is damaged (it says it is UTF-8, but some of its bytes are not). Browse and the
// conversion without a window say them with the same texts, so the two never drift; keys
// 10480 to 10482 and 10520 of the section "TfmMain" translate them, and fillMessage
// (ui/message_text.h) puts the file's name (%0:s) and the reason (%1:s) in. The same for a
// CSV profile whose output account type the output does not take (key 10530): the
// profile's file (%0:s), its type (%1:s) and the types it may name (%2:s); the window's CSV
// road and the conversion without a window both refuse such a profile with it.

#include <QString>

struct TLoadProblemTexts {
    QString notStatement = QStringLiteral("%0:s is not an OFX, QFX, QBO or QIF file.");
    QString unreadable = QStringLiteral("%0:s cannot be read: %1:s.");
    QString noTransactions = QStringLiteral("No transactions were found in %0:s.");
    QString damagedText = QStringLiteral(
        "Some text in %0:s is damaged: the file says it is UTF-8, but some of its bytes are not. Each of them is read "
        "as \uFFFD.");
    QString profileAccountType = QStringLiteral(
        "The CSV profile %0:s names the account type \"%1:s\" (OUTPUTACCOUNTOFXTYPE), which is not one Brenmoor "
        "writes. It takes %2:s, in any letter case.");
};

// The message for the CSV profile ProfileFile, whose OUTPUTACCOUNTOFXTYPE is Type, in the
// window's words (Text: TLoadProblemTexts::profileAccountType); empty when the output takes
// that type or the profile names none.
QString ProfileAccountTypeProblem(const QString& Text, const QString& ProfileFile, const QString& Type);
