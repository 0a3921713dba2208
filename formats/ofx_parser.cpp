#include "formats/ofx_parser.h"

#include "formats/ofx_header.h"
#include "formats/ofx_reader.h"
#include "formats/ofx_reader_tokenizer.h"
#include "formats/reader_numbers.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <stdexcept>

namespace {

// What the text ended on: a token still to be handled once more, or a last tag with nothing
// behind it, which counts with an empty value. A download cut off right behind "</STMTTRN>"
// has closed that transaction (tests/formats/ofx_reader_test.cpp, OfxEndOfData).
void handleLastToken(const OfxReaderTokenizer& tokenizer, OfxStatementReader& reader)
{
    if (tokenizer.tag().isEmpty())
        return;
    const OfxTag tag = classifyOfxTag(tokenizer.tag());
    const bool ready = tokenizer.tokenReady();
    const QString valueText = ready ? tokenizer.valueText() : QString();
    // As in the reading loop, a token that ends something is handled again to open the next.
    bool again = true;
    while (again)
        again = reader.handle(tag, ready ? tokenizer.value() : QStringView(), valueText);
}

// Runs the reading loop; true when the input ended, false when the load callback stopped it.
bool readTokens(OfxReaderTokenizer& tokenizer, OfxStatementReader& reader, const TLoadCallback& loadCallback)
{
    bool handleAgain = false;
    OfxTag tag;
    while (tokenizer.moreLines() || !tokenizer.bufferEmpty()) {
        if (!loadCallback(1, reader.count()))
            return false;
        if (handleAgain) {
            handleAgain = false;
        } else {
            tokenizer.feed();
            if (!tokenizer.tokenReady())
                tokenizer.tokenize();
            if (tokenizer.tokenReady())
                tag = classifyOfxTag(tokenizer.tag());
        }
        if (tokenizer.tokenReady()) {
            handleAgain = reader.handle(tag, tokenizer.value(), tokenizer.valueText());
            if (!handleAgain)
                tokenizer.dropToken();
        }
    }
    handleLastToken(tokenizer, reader);
    return true;
}

int parseLines(OfxLineSource lines, const QString& filename, const TLoadCallback& LoadCallback,
               const TImportItemCallback& ViewCallback)
{
    LoadCallback(0, 0);
    OfxReaderTokenizer tokenizer(lines);
    OfxStatementReader reader(filename);
    try {
        if (readTokens(tokenizer, reader, LoadCallback))
            reader.endOfData();
        reader.report(LoadCallback, ViewCallback);
    } catch (...) {
        reader.settleAfterFailure();
        LoadCallback(2, 0);
        throw;
    }
    LoadCallback(2, 0);
    return reader.count();
}

}  // namespace

int TOFXParser::ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                             const TImportItemCallback& ViewCallback)
{
    return parseLines(OfxLineSource(list), filename, LoadCallback, ViewCallback);
}

int TOFXParser::ParseText(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback)
{
    return parseLines(OfxLineSource(text), filename, LoadCallback, ViewCallback);
}

int TOFXParser::ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback)
{
    const std::optional<QByteArray> bytes = platform::readFileBytes(filename);
    if (!bytes)
        throw std::runtime_error("Cannot open file " + filename.toStdString());
    const QStringList lines = platform::splitLines(
        platform::readStatementText(*bytes, platform::AnsiFallback::Plain, ofxheader::declaredCodePage(*bytes)));
    return ParseStrings(lines, filename, LoadCallback, ViewCallback);
}

double TOFXParser::OFXStrToDate(const QString& s)
{
    return readernumbers::ofxDate(s);
}
