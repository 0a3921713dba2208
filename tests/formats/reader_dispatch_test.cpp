#include "formats/reader_dispatch.h"

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "statement_dump.h"

#include <gtest/gtest.h>

namespace {

struct DispatchCase {
    const char* filename;
    const char* extension;
    bool ofxReaderRuns;
};

void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.filename;
}

class ReaderDispatch : public testing::TestWithParam<DispatchCase> {
protected:
    ReaderDispatch() { resetModelForTests(); }
    ~ReaderDispatch() override { resetModelForTests(); }
};

TEST_P(ReaderDispatch, ChoosesReaderByExactExtension)
{
    const DispatchCase c = GetParam();
    EXPECT_EQ(readerExtension(QString::fromUtf8(c.filename)), QString::fromUtf8(c.extension));
    QStringList lines{QStringLiteral("<OFX><STMTRS><STMTTRN><TRNAMT>-1</STMTTRN></STMTRS></OFX>")};
    statementdump::CallbackRecorder recorder;
    const int result = ParseStringsByExtension(lines, QString::fromUtf8(c.filename), recorder.load, recorder.item,
                                               {}, {}, {}, QString(), QString());
    EXPECT_EQ(result, c.ofxReaderRuns ? 1 : 0);
    EXPECT_EQ(recorder.events().isEmpty(), !c.ofxReaderRuns) << "no reader, no callback";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderDispatch,
    testing::Values(DispatchCase{"/data/statement.ofx", "OFX", true},  //
                    DispatchCase{"a.qfx", "QFX", true},                //
                    DispatchCase{"a.Qbo", "QBO", true},                //
                    DispatchCase{"a.OFC", "OFC", true},                //
                    DispatchCase{"a.aso", "ASO", true},                //
                    DispatchCase{"archive.tar.ofx", "OFX", true},      // last dot counts
                    DispatchCase{"a.of", "OF", false},                 // no partial match
                    DispatchCase{"a.ofxx", "OFXX", false},             //
                    DispatchCase{"a.FX", "FX", false},                 // not a piece of "OFX,QFX,..."
                    DispatchCase{"a.OFX,QFX", "OFX,QFX", false},       //
                    DispatchCase{"a.csv", "CSV", false},               //
                    DispatchCase{"a.qif", "QIF", false},               // QIF reader not here yet
                    DispatchCase{"a.qmtf", "QMTF", false},             //
                    DispatchCase{"statement", "", false},              // no extension
                    DispatchCase{"/dir.ofx/statement", "", false},     // a folder's dot does not count
                    DispatchCase{"a.", "", false}));

}  // namespace
