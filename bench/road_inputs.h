/*
 * Each builder returns a whole statement as bytes for a given number of transactions, drawing
 * amounts, payee numbers and memo numbers from a QRandomGenerator seeded alike in all three. The
 * OFX and QIF builders draw the same three values per transaction, so their amounts agree row by
 * row. The CSV builder draws two per row, so only its first row matches theirs. Dates cycle
 * through month 1 + i % 12 and day 1 + i % 28, so no day passes 28 and every date is valid.
 */
#pragma once

// Statement files for the whole-road benchmark, as a bank would send them: an SGML OFX
// checking statement (about 170 bytes per transaction), a QIF bank register and a CSV
// export with a header. A fixed seed keeps every byte the same on every run and machine.

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdlib>

namespace roadinputs {

// Pads with a leading zero to at least two digits: 7 gives "07" and 12 stays "12"; a longer number
// is kept whole.
inline QByteArray twoDigits(int value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

// "-123.45" from a number of cents.
inline QByteArray amountText(int cents)
{
    // The sign is written apart and the rest is built from the absolute value, so -5 cents gives
    // "-" + "0" + "." + "05" = "-0.05".
    QByteArray text = cents < 0 ? QByteArray("-") : QByteArray();
    return text + QByteArray::number(std::abs(cents) / 100) + '.' + twoDigits(std::abs(cents) % 100);
}

inline QByteArray ofxStatement(int transactions)
{
    QRandomGenerator random(424242);
    QByteArray text =
        "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
        "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
        "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>20241231120000.000[-5:EST]\r\n"
        "<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n"
        "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n"
        "<BANKID>021000021\r\n<ACCTID>000123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
        "<DTSTART>20240101\r\n<DTEND>20241231\r\n";
    text.reserve(text.size() + qsizetype(transactions) * 176 + 200);
    for (int i = 0; i < transactions; ++i) {
        // Uniform over -100000 to 99999 cents, that is -1000.00 to 999.99; the sign then picks
        // DEBIT or CREDIT.
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        const QByteArray date = "2024" + twoDigits(1 + i % 12) + twoDigits(1 + i % 28);
        text += "<STMTTRN>\r\n<TRNTYPE>";
        text += cents < 0 ? "DEBIT" : "CREDIT";
        text += "\r\n<DTPOSTED>" + date + "120000.000[-5:EST]\r\n<TRNAMT>" + amountText(cents);
        // The FITID appends 100000 + i to the date, so it differs for each transaction of one
        // statement.
        text += "\r\n<FITID>" + date + QByteArray::number(100000 + i);
        text += "\r\n<NAME>PAYEE " + QByteArray::number(random.bounded(500)) + " &amp; CO";
        text += "\r\n<MEMO>POS PURCHASE " + QByteArray::number(random.generate());
        text += "\r\n</STMTTRN>\r\n";
    }
    text += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20241231\r\n</LEDGERBAL>\r\n"
            "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    return text;
}

inline QByteArray qifStatement(int transactions)
{
    QRandomGenerator random(424242);
    QByteArray text = "!Type:Bank\r\n";
    text.reserve(text.size() + qsizetype(transactions) * 80);
    for (int i = 0; i < transactions; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        text += 'D' + twoDigits(1 + i % 12) + '/' + twoDigits(1 + i % 28) + "/2024\r\n";
        text += 'T' + amountText(cents) + "\r\n";
        // A check number line goes on every twentieth record, starting with the first (i = 0, 20,
        // 40 and so on).
        if (i % 20 == 0)
            text += 'N' + QByteArray::number(1000 + i) + "\r\n";
        text += "PPAYEE " + QByteArray::number(random.bounded(500)) + "\r\n";
        text += "MPOS PURCHASE " + QByteArray::number(random.generate()) + "\r\n";
        text += "LFood:Groceries\r\n^\r\n";
    }
    return text;
}

// The mapping profile (".csvmap") that reads the columns of csvStatement.
constexpr char kCsvProfile[] = "DATE=Date\nAMOUNT=Amount\nNAME=Description\nCHECK=Check Number\n"
                               "HASHEADER=1\nSTARTLINE=1\nFIELDSEPARATOR=,\n";

inline QByteArray csvStatement(int rows)
{
    QRandomGenerator random(424242);
    QByteArray text = "Date,Description,Check Number,Amount\r\n";
    text.reserve(text.size() + qsizetype(rows) * 48);
    for (int i = 0; i < rows; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 100000;
        // Month-first date; the description is quoted and holds a comma, so the reader must honour
        // quotes to get four fields.
        text += twoDigits(1 + i % 12) + '/' + twoDigits(1 + i % 28) + "/2024,\"PAYEE "
            + QByteArray::number(random.bounded(500)) + ", CITY\",";
        // Check number on rows 0, 50, 100 and so on; on the other rows the field stays empty
        // between two commas.
        if (i % 50 == 0)
            text += QByteArray::number(1000 + i);
        text += ',' + amountText(cents) + "\r\n";
    }
    return text;
}

}  // namespace roadinputs
