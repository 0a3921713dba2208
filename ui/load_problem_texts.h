#pragma once

// The window's words for a statement file that gives nothing: one the load gate does not
// read, one that cannot be read, one whose reader finds no transaction; and for one whose
// text is damaged (it says it is UTF-8, but some of its bytes are not). Browse and the
// conversion without a window say them with the same texts, so the two never drift; keys
// 10480 to 10482 and 10520 of the section "TfmMain" translate them, and fillMessage
// (ui/message_text.h) puts the file's name (%0:s) and the reason (%1:s) in.

#include <QString>

struct TLoadProblemTexts {
    QString notStatement = QStringLiteral("%0:s is not an OFX, QFX, QBO or QIF file.");
    QString unreadable = QStringLiteral("%0:s cannot be read: %1:s.");
    QString noTransactions = QStringLiteral("No transactions were found in %0:s.");
    QString damagedText = QStringLiteral(
        "Some text in %0:s is damaged: the file says it is UTF-8, but some of its bytes are not. Each of them is read "
        "as \uFFFD.");
};
