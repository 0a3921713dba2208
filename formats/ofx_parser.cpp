#include "formats/ofx_parser.h"

#include "formats/ofx_reader.h"
#include "formats/ofx_reader_tokenizer.h"
#include "platform/clock.h"
#include "platform/text_file.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"

#include <QStringView>

#include <cmath>
#include <stdexcept>

namespace {

// Runs the reading loop; returns normally when the input ends or the load callback stops it.
void readTokens(OfxReaderTokenizer& tokenizer, OfxStatementReader& reader, const TLoadCallback& loadCallback)
{
    bool handleAgain = false;
    while (tokenizer.moreLines() || !tokenizer.bufferEmpty()) {
        if (!loadCallback(1, reader.count()))
            return;
        if (handleAgain) {
            handleAgain = false;
        } else {
            tokenizer.feed();
            if (!tokenizer.tokenReady())
                tokenizer.tokenize();
        }
        if (tokenizer.tokenReady()) {
            handleAgain = reader.handle(tokenizer.tag(), tokenizer.value());
            if (!handleAgain)
                tokenizer.dropToken();
        }
    }
}

int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    return platform::strToIntDef(text.mid(from, count).toString(), 0);
}

}  // namespace

int TOFXParser::ParseStrings(const QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                             const TImportItemCallback& ViewCallback)
{
    LoadCallback(0, 0);
    OfxReaderTokenizer tokenizer(list);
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

int TOFXParser::ParseFile(const QString& filename, const TLoadCallback& LoadCallback,
                          const TImportItemCallback& ViewCallback)
{
    QString reason;
    const std::optional<QByteArray> bytes = platform::readFileBytes(filename, &reason);
    if (!bytes)
        throw std::runtime_error("Cannot open file " + filename.toStdString() + ": " + reason.toStdString());
    const QStringList lines = platform::readStatementLines(*bytes, platform::AnsiFallback::Plain);
    return ParseStrings(lines, filename, LoadCallback, ViewCallback);
}

double TOFXParser::OFXStrToDate(const QString& s)
{
    QStringView date(s);
    const qsizetype zone = date.indexOf(QLatin1Char('['));
    if (zone >= 0)
        date = date.left(zone);
    int millisecond = 0;
    const qsizetype dot = date.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // OFX always writes the fraction with a point, whatever the user's regional
        // decimal separator is.
        double fraction = 0;
        if (platform::tryStrToFloat(date.mid(dot).toString(), fraction, QLatin1Char('.'))) {
            const double ms = std::trunc(fraction * 1000);
            millisecond = std::isfinite(ms) && std::fabs(ms) < 1e9 ? static_cast<int>(ms) : -1;
        }
        date = date.left(dot);
    }
    double day = 0;
    double time = 0;
    if (!platform::tryEncodeDate(digitsAt(date, 0, 4), digitsAt(date, 4, 2), digitsAt(date, 6, 2), day))
        return 0;
    if (!platform::tryEncodeTime(digitsAt(date, 8, 2), digitsAt(date, 10, 2), digitsAt(date, 12, 2), millisecond,
                                 time))
        return 0;
    return day >= 0 ? day + time : day - time;
}
