// Statements written in the code page their header declares, read as the window reads a
// file and written as Convert writes one, then read back by ofxparse. Without a byte-order
// mark a statement was read as UTF-8 or else as Windows-1252, whatever its header said: a
// Hebrew bank's CHARSET:1255 name "חנות ספרים" was written "çðåú ñôøéí", and "???? ?????"
// under the Hebrew output encoding; a UTF-8 file with one stray byte became "CAFÃ‰" whole.

#include "formats/qfx_export.h"
#include "formats/statement_file.h"
#include "model/parsed_transaction.h"
#include "qfx_test_support.h"
#include "statement_dump.h"
#include "support/case_printer.h"
#include "support/run_program.h"
#include "support/statement_road.h"
#include "support/test_environment.h"
#include "support/whole_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using testenv::ProcessResult;
using testenv::runProgram;

enum class Form { Sgml, Xml };

struct DeclaredCase {
    const char* name;
    Form form;
    const char* encoding;  // SGML: ENCODING; XML: the declaration's encoding
    const char* charset;  // SGML: CHARSET
    std::vector<const char*> nameBytes;  // hex, one NAME for each transaction
    std::vector<const char*> want;  // the names as they read (UTF-8)
    int strayBytes;  // of a file declared UTF-8 that is not, all of it
    const char* ownEncoding;  // the output encoding made for the statement's script, if any
};

void PrintTo(const DeclaredCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray transactions(const DeclaredCase& c)
{
    QByteArray out;
    for (size_t i = 0; i < c.nameBytes.size(); ++i) {
        const QByteArray number = QByteArray::number(static_cast<int>(i) + 1);
        const QByteArray name = QByteArray::fromHex(c.nameBytes[i]);
        if (c.form == Form::Sgml) {
            out += "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>2024010" + number + "\r\n<TRNAMT>-1" + number +
                   ".50\r\n<FITID>F" + number + "\r\n<NAME>" + name + "\r\n</STMTTRN>\r\n";
        } else {
            out += "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>2024010" + number + "</DTPOSTED><TRNAMT>-1" + number +
                   ".50</TRNAMT><FITID>F" + number + "</FITID><NAME>" + name + "</NAME></STMTTRN>\n";
        }
    }
    return out;
}

QByteArray statementBytes(const DeclaredCase& c)
{
    if (c.form == Form::Xml) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + c.encoding +
               "\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\"?>\n"
               "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>RUB</CURDEF>\n"
               "<BANKACCTFROM><BANKID>1</BANKID><ACCTID>4070281</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE>"
               "</BANKACCTFROM>\n<BANKTRANLIST>\n" +
               transactions(c) + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    }
    return QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:") + c.encoding +
           "\r\nCHARSET:" + c.charset +
           "\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
           "<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>0\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
           "<BANKACCTFROM>\r\n<BANKID>1\r\n<ACCTID>123456\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
           "<BANKTRANLIST>\r\n" +
           transactions(c) + "</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

// The payee of every transaction ofxparse reads from the file.
QStringList payeesReadBack(const QString& path)
{
    const ProcessResult parsed =
        runProgram(QStringLiteral("/usr/bin/python3"), {testenv::dataPath(QStringLiteral("qfx/read_back.py")), path});
    EXPECT_EQ(parsed.exitCode, 0) << parsed.err.toStdString();
    QStringList payees;
    for (const QJsonValue account : QJsonDocument::fromJson(parsed.out.toUtf8()).object()["accounts"].toArray()) {
        for (const QJsonValue transaction : account.toObject()["transactions"].toArray())
            payees << transaction.toObject()["payee"].toString();
    }
    return payees;
}

class DeclaredCodePage : public qfxtest::WriterTest, public testing::WithParamInterface<DeclaredCase> {
protected:
    QTemporaryDir m_folder;
};

TEST_P(DeclaredCodePage, NamesAreReadAndWrittenWhole)
{
    const DeclaredCase& c = GetParam();
    ASSERT_TRUE(m_folder.isValid());
    QStringList want;
    for (const char* name : c.want)
        want << QString::fromUtf8(name);

    const QString input = m_folder.filePath(QStringLiteral("statement.ofx"));
    ASSERT_TRUE(testenv::writeAll(input, statementBytes(c)));
    int strayBytes = -1;
    TStatementFile::decodeText(statementBytes(c), &strayBytes);
    EXPECT_EQ(strayBytes, c.strayBytes);
    statementdump::CallbackRecorder recorder;
    ASSERT_EQ(statementroad::readFile(input, {recorder.load, recorder.item}).value_or(0),
              static_cast<int>(c.want.size()));
    QStringList read;
    for (const TParsedTransaction* t : recorder.items())
        read << t->Payee();
    EXPECT_EQ(read, want);

    const QList<TParsedTransaction*> rows(recorder.items().begin(), recorder.items().end());
    QStringList encodings{QStringLiteral("Unicode")};
    if (c.ownEncoding)
        encodings << QString::fromLatin1(c.ownEncoding);
    for (const QString& encoding : encodings) {
        const QString output = m_folder.filePath(encoding + QStringLiteral(".qfx"));
        TQfxOutputOptions options;
        options.encoding = encoding;
        ASSERT_TRUE(TQfxExport::writeFile(rows, options, output, QLatin1Char('.')).written());
        EXPECT_EQ(payeesReadBack(output), want) << encoding.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, DeclaredCodePage,
    testing::Values(
        DeclaredCase{"Polish1250", Form::Sgml, "USASCII", "1250",
                     {"a3f3649f20536b6c6570", "af61626b61204b72616bf377"},
                     {"\u0141\u00f3d\u017a Sklep", "\u017babka Krak\u00f3w"}, 0, nullptr},
        DeclaredCase{"Cyrillic1251", Form::Sgml, "USASCII", "1251", {"cce0e3e0e7e8ed20caede8e3e8", "c0eff2e5eae0"},
                     {"\u041c\u0430\u0433\u0430\u0437\u0438\u043d \u041a\u043d\u0438\u0433\u0438",
                      "\u0410\u043f\u0442\u0435\u043a\u0430"},
                     0, nullptr},
        DeclaredCase{"Hebrew1255", Form::Sgml, "USASCII", "1255", {"e7f0e5fa20f1f4f8e9ed", "faec20e0e1e9e1"},
                     {"\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd", "\u05ea\u05dc \u05d0\u05d1\u05d9\u05d1"},
                     0, "Hebrew"},
        DeclaredCase{"ShiftJis", Form::Sgml, "USASCII", "SHIFT_JIS", {"835283938372836a938c8b9e", "89a1956c9358"},
                     {"\u30b3\u30f3\u30d3\u30cb\u6771\u4eac", "\u6a2a\u6d5c\u5e97"}, 0, "Japanese"},
        DeclaredCase{"XmlDeclaration", Form::Xml, "windows-1251", "", {"cce0e3e0e7e8ed20caede8e3e8", "c0eff2e5eae0"},
                     {"\u041c\u0430\u0433\u0430\u0437\u0438\u043d \u041a\u043d\u0438\u0433\u0438",
                      "\u0410\u043f\u0442\u0435\u043a\u0430"},
                     0, nullptr},
        // Bytes that are valid UTF-8 are UTF-8, whatever the header says.
        DeclaredCase{"Utf8Declaring1252", Form::Sgml, "USASCII", "1252", {"436166c3a9204372c3a86d65", "5ac3bc72696368"},
                     {"Caf\u00e9 Cr\u00e8me", "Z\u00fcrich"}, 0, nullptr},
        // UTF-8 with one stray byte: the good names stay whole, the stray byte is U+FFFD.
        DeclaredCase{"Utf8WithAStrayByte", Form::Sgml, "UTF-8", "CSUNICODE", {"434146c389", "4352c3884d45", "434146c92058"},
                     {"CAF\u00c9", "CR\u00c8ME", "CAF\ufffd X"}, 1, nullptr},
        // Windows-1252 under a UTF-8 label, which banks write: read as before.
        DeclaredCase{"Windows1252LabelledUtf8", Form::Sgml, "UTF-8", "CSUNICODE", {"434146c9", "4352c84d45"},
                     {"CAF\u00c9", "CR\u00c8ME"}, 0, nullptr}),
    [](const testing::TestParamInfo<DeclaredCase>& info) { return std::string(info.param.name); });

}  // namespace
