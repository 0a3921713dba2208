#pragma once

// Generated statements for the review-list and window benchmarks, the same on every run
// (fixed seeds): a checking account in OFX (about 170 bytes per transaction, as a bank's
// download has them) and the payee rules a user might have collected.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace benchstatements {

// Merchants in the shapes banks write them, some behind a generic payee that the reader's
// memo clean-up turns around.
inline QByteArray checkingOfx(int count)
{
    QRandomGenerator random(20240115);
    static const char* const kMerchants[] = {"CORNER GROCERY", "SHELL OIL", "CITY WATER", "ACME HARDWARE",
                                             "STREAMCO.COM", "BLUE CAFE", "PAYROLL ACME INC", "RENT"};
    QByteArray out;
    out.reserve(static_cast<qsizetype>(count) * 180 + 600);
    out += "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
           "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
           "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>20240115120000\r\n<LANGUAGE>ENG\r\n"
           "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n"
           "<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>021000021\r\n"
           "<ACCTID>000123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
           "<DTSTART>20230101\r\n<DTEND>20231231\r\n";
    for (int i = 0; i < count; ++i) {
        const int cents = static_cast<int>(random.bounded(200000)) - 150000;
        const int month = 1 + i * 12 / (count > 0 ? count : 1);
        const int day = 1 + static_cast<int>(random.bounded(28));
        const QByteArray merchant = QByteArray(kMerchants[random.bounded(8)]) + ' '
                                    + QByteArray::number(random.bounded(1000));
        const bool generic = random.bounded(4) == 0;
        out += "<STMTTRN>\r\n<TRNTYPE>";
        out += cents < 0 ? "DEBIT" : "CREDIT";
        out += "\r\n<DTPOSTED>2023" + QByteArray::number(month).rightJustified(2, '0')
               + QByteArray::number(day).rightJustified(2, '0') + "120000[-5:EST]\r\n<TRNAMT>";
        out += (cents < 0 ? "-" : "") + QByteArray::number(std::abs(cents) / 100) + '.'
               + QByteArray::number(std::abs(cents) % 100).rightJustified(2, '0');
        out += "\r\n<FITID>2023" + QByteArray::number(i).rightJustified(10, '0');
        out += "\r\n<NAME>" + (generic ? QByteArray("POS PURCHASE") : merchant);
        out += "\r\n<MEMO>" + (generic ? merchant : "CARD 1234 " + QByteArray::number(random.generate() % 100000));
        out += "\r\n</STMTTRN>\r\n";
    }
    out += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20231231\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
           "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    return out;
}

// count rules of the four pattern forms; three of them match merchants of the statement.
inline QStringList payeeRules(int count)
{
    QStringList rules{QStringLiteral("*SHELL OIL*=Shell"), QStringLiteral("STREAMCO.COM*=Streamco"),
                      QStringLiteral("*WATER=Water")};
    static const char* const kForms[] = {"SHOP %1", "*MARKET %1", "BAKERY %1*", "*DINER %1*"};
    for (int i = static_cast<int>(rules.size()); i < count; ++i)
        rules << QString::fromLatin1(kForms[i % 4]).arg(i) + QStringLiteral("=Renamed %1").arg(i);
    return rules;
}

}  // namespace benchstatements
