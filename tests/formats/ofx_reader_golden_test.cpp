// Each fixture of tests/data/ofx read as the window reads a statement file into accounts,
// transactions and securities, with the callbacks recorded, against <case>.expected
// (UPDATE_GOLDEN=1 rewrites them); the same statement in other forms, line ends and
// encodings; and ParseFile, which reads a file by a rule of its own.
#include "ofx_reader_test_support.h"

#include "model/parsed_transaction.h"
#include "platform/code_page.h"
#include "platform/process_state.h"
#include "support/statement_road.h"
#include "support/test_environment.h"
#include "support/whole_files.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using statementdump::CallbackRecorder;

struct GoldenCase {
    const char* file;
    const char* expected;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.file;
}

class OfxGolden : public OfxReaderTest, public testing::WithParamInterface<GoldenCase> {};

TEST_P(OfxGolden, ReadsIntoExpectedModel)
{
    CallbackRecorder recorder;
    const std::optional<int> count = statementroad::readFile(
        testenv::dataPath(QStringLiteral("ofx/") + QLatin1String(GetParam().file)), {recorder.load, recorder.item});
    ASSERT_TRUE(count.has_value());
    const QString dump = QStringLiteral("result %1\n").arg(*count) + recorder.dump() + statementdump::dumpModel();
    const QString problem =
        statementdump::compareWithGolden(dump, QStringLiteral("ofx/") + QLatin1String(GetParam().expected));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, OfxGolden,
    testing::Values(GoldenCase{"bank_sgml.ofx", "bank_sgml.expected"},        // OFXHEADER:100, CR LF
                    GoldenCase{"bank_xml.ofx", "bank_xml.expected"},          // XML declaration + <?OFX?>, LF
                    GoldenCase{"no_header.ofx", "no_header.expected"},        // no header, CR only
                    GoldenCase{"header_in_comment.ofx", "header_in_comment.expected"},
                    GoldenCase{"credit_card.qfx", "credit_card.expected"},
                    GoldenCase{"bank_and_card.ofx", "bank_and_card.expected"},
                    GoldenCase{"investment.ofx", "investment.expected"},      // BUYSTOCK, INCOME, SECLIST
                    GoldenCase{"bank_transfer_target.ofx", "bank_transfer_target.expected"},
                    GoldenCase{"card_transfer_targets.ofx", "card_transfer_targets.expected"},
                    GoldenCase{"checking_card_payments.ofx", "checking_card_payments.expected"},
                    // no date element, a masked date, an empty record
                    GoldenCase{"undated.ofx", "undated.expected"},
                    // amounts that are no number beside a written 0.00
                    GoldenCase{"no_amount.ofx", "no_amount.expected"},
                    // card lines without TRNAMT and with an empty one beside a written 0.00
                    GoldenCase{"card_without_amounts.qfx", "card_without_amounts.expected"},
                    // the download ends inside its third transaction
                    GoldenCase{"cut_off.ofx", "cut_off.expected"},
                    // reinvestments with either sign of TOTAL beside a buy and a dividend
                    GoldenCase{"reinvest.ofx", "reinvest.expected"}),
    [](const testing::TestParamInfo<GoldenCase>& info) {
        QString name = QString::fromLatin1(info.param.file);
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        return name.toStdString();
    });

QByteArray fixtureBytes(const char* name)
{
    QFile file(testenv::dataPath(QStringLiteral("ofx/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString readDump(const QString& path)
{
    platform::resetProcessState();
    CallbackRecorder recorder;
    EXPECT_TRUE(statementroad::readFile(path, {recorder.load, recorder.item}).has_value()) << path.toStdString();
    QString dump = statementdump::dumpModel();
    dump.remove(QFileInfo(path).fileName());
    return dump;
}

TEST_F(OfxReaderTest, SgmlAndXmlFormsGiveTheSameStatement)
{
    const QString sgml = readDump(testenv::dataPath(QStringLiteral("ofx/bank_sgml.ofx")));
    const QString xml = readDump(testenv::dataPath(QStringLiteral("ofx/bank_xml.ofx")));
    const QString bare = readDump(testenv::dataPath(QStringLiteral("ofx/no_header.ofx")));
    EXPECT_EQ(sgml, xml);
    EXPECT_EQ(sgml, bare);
    EXPECT_TRUE(sgml.contains(QStringLiteral("txn row=3")));
}

TEST_F(OfxReaderTest, LineEndsMakeNoDifference)
{
    QByteArray lf = fixtureBytes("bank_sgml.ofx");
    lf.replace("\r\n", "\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QTemporaryDir dir;
    QStringList dumps;
    for (const auto& [name, bytes] : {std::pair{"lf.ofx", lf}, std::pair{"cr.ofx", cr}, std::pair{"crlf.ofx", crlf}}) {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(testenv::writeAll(path, bytes));
        dumps << readDump(path);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[0], dumps[2]);
}

// The encodings bank downloads come in: each must read as the same statement.
struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class OfxFileEncodings : public OfxReaderTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(OfxFileEncodings, ReadAsTheSameStatement)
{
    CallbackRecorder recorder;
    ASSERT_EQ(statementroad::readBytes(GetParam().bytes, QStringLiteral("/some/folder/statement.ofx"),
                                       {recorder.load, recorder.item}),
              1);
    EXPECT_EQ(recorder.items()[0]->Payee(), QStringLiteral("Caf\u00E9"));
}

// "Caf\u00E9" in the statement's NAME.
QByteArray cafeStatement(const QByteArray& name)
{
    return "<OFX>\n<STMTRS><BANKTRANLIST><STMTTRN><TRNAMT>-1<NAME>" + name + "\n</STMTTRN></STMTRS>\n</OFX>\n";
}

QByteArray withMark(const QByteArray& utf8, int codePage)
{
    return platform::byteOrderMark(codePage) + platform::encodeText(QString::fromUtf8(utf8), codePage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfxFileEncodings,
    testing::Values(EncodingCase{"Ansi", cafeStatement("Caf\xE9")},  // E9 alone is no UTF-8
                    EncodingCase{"Utf8", cafeStatement("Caf\xC3\xA9")},
                    EncodingCase{"Utf8WithMark", withMark(cafeStatement("Caf\xC3\xA9"), platform::kCodePageUtf8)},
                    EncodingCase{"Utf16WithMark", withMark(cafeStatement("Caf\xC3\xA9"), platform::kCodePageUtf16Le)},
                    EncodingCase{"Utf16BigEndianWithMark",
                                 withMark(cafeStatement("Caf\xC3\xA9"), platform::kCodePageUtf16Be)}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// ParseFile reads UTF-8 (its byte-order mark dropped) or else the ANSI code page, and throws
// for a file it cannot read.
TEST_F(OfxReaderTest, ParseFileReadsUtf8OrAnsiAndThrowsForAMissingFile)
{
    QTemporaryDir dir;
    const std::pair<const char*, QByteArray> files[] = {{"ansi.ofx", cafeStatement("Caf\xE9")},
                                                        {"bom.ofx", "\xEF\xBB\xBF" + cafeStatement("Caf\xC3\xA9")}};
    for (const auto& [name, bytes] : files) {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(testenv::writeAll(path, bytes));
        CallbackRecorder recorder;
        ASSERT_EQ(TOFXParser::ParseFile(path, recorder.load, recorder.item), 1) << name;
        EXPECT_EQ(recorder.items()[0]->Payee(), QStringLiteral("Caf\u00E9")) << name;
    }
    CallbackRecorder recorder;
    EXPECT_THROW(TOFXParser::ParseFile(QStringLiteral("/nonexistent/x.ofx"), recorder.load, recorder.item),
                 std::runtime_error);
    EXPECT_TRUE(recorder.events().isEmpty());
}

}  // namespace
