#include "formats/ofx_parser.h"

#include "formats/ofx_header.h"
#include "formats/ofx_reader.h"
#include "formats/ofx_reader_tokenizer.h"
#include "formats/reader_numbers.h"
#include "platform/text_file.h"
#include "platform/whole_file.h"

#include <stdexcept>

namespace {

// Runs the reading loop; returns normally when the input ends or the load callback stops it.
void readTokens(OfxReaderTokenizer& tokenizer, OfxStatementReader& reader, const TLoadCallback& loadCallback)
{
    bool handleAgain = false;
    OfxTag tag;
    while (tokenizer.moreLines() || !tokenizer.bufferEmpty()) {
        if (!loadCallback(1, reader.count()))
            return;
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
}

int parseLines(OfxLineSource lines, const QString& filename, const TLoadCallback& LoadCallback,
               const TImportItemCallback& ViewCallback)
{
    LoadCallback(0, 0);
    OfxReaderTokenizer tokenizer(lines);
    OfxStatementReader reader(filename);
    try {
        readTokens(tokenizer, reader, LoadCallback);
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
    QString reason;
    const std::optional<QByteArray> bytes = platform::readFileBytes(filename, &reason);
    if (!bytes)
        throw std::runtime_error("Cannot open file " + filename.toStdString() + ": " + reason.toStdString());
    const QStringList lines = platform::splitLines(
        platform::readStatementText(*bytes, platform::AnsiFallback::Plain, ofxheader::declaredCodePage(*bytes)));
    return ParseStrings(lines, filename, LoadCallback, ViewCallback);
}

double TOFXParser::OFXStrToDate(const QString& s)
{
    return readernumbers::ofxDate(s);
}
