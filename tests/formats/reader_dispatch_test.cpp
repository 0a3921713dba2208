// The reader a statement file goes to, by the extension of its name, as the window reads it.
#include "formats/reader_dispatch.h"

#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/process_state.h"
#include "statement_dump.h"
#include "support/statement_road.h"

#include <gtest/gtest.h>

namespace {

enum class Reader { None, Ofx, Qif };

struct DispatchCase {
    const char* filename;
    const char* extension;
    Reader reader;
};

void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.filename;
}

class ReaderDispatch : public testing::TestWithParam<DispatchCase> {
protected:
    ReaderDispatch() { platform::resetProcessState(); }
};

TEST_P(ReaderDispatch, ChoosesReaderByExactExtension)
{
    const DispatchCase c = GetParam();
    EXPECT_EQ(readerExtension(QString::fromUtf8(c.filename)), QString::fromUtf8(c.extension));
    statementdump::CallbackRecorder recorder;
    const int result = statementroad::readBytes("<OFX><STMTRS><STMTTRN><TRNAMT>-1</STMTTRN></STMTRS></OFX>",
                                                QString::fromUtf8(c.filename), {recorder.load, recorder.item});
    // The QIF reader finds no QIF record in these lines but reports its progress.
    EXPECT_EQ(result, c.reader == Reader::Ofx ? 1 : 0);
    EXPECT_EQ(recorder.events().isEmpty(), c.reader == Reader::None) << "no reader, no callback";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderDispatch,
    testing::Values(DispatchCase{"/data/statement.ofx", "OFX", Reader::Ofx},  //
                    DispatchCase{"a.qfx", "QFX", Reader::Ofx},                //
                    DispatchCase{"a.Qbo", "QBO", Reader::Ofx},                //
                    DispatchCase{"a.OFC", "OFC", Reader::Ofx},                //
                    DispatchCase{"a.aso", "ASO", Reader::Ofx},                //
                    DispatchCase{"archive.tar.ofx", "OFX", Reader::Ofx},      // last dot counts
                    DispatchCase{"a.of", "OF", Reader::None},                 // no partial match
                    DispatchCase{"a.ofxx", "OFXX", Reader::None},             //
                    DispatchCase{"a.FX", "FX", Reader::None},                 // not a piece of "OFX,QFX,..."
                    DispatchCase{"a.OFX,QFX", "OFX,QFX", Reader::None},       //
                    DispatchCase{"a.csv", "CSV", Reader::None},               //
                    DispatchCase{"a.qif", "QIF", Reader::Qif},                //
                    DispatchCase{"a.qmtf", "QMTF", Reader::Qif},             //
                    DispatchCase{"statement", "", Reader::None},              // no extension
                    DispatchCase{"/dir.ofx/statement", "", Reader::None},     // a folder's dot does not count
                    DispatchCase{"a.", "", Reader::None}));

}  // namespace
