#include "formats/ofx_parser.h"

#include "formats/ofx_reader.h"
#include "formats/ofx_reader_tokenizer.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/number_text.h"

#include <QFile>
#include <QStringDecoder>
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

// Splits text at CR LF, LF or a lone CR (old Mac files); a line end at the very end adds
// no empty line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList readUtf8Lines(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return splitLines(text);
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
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file " + filename.toStdString());
    const QByteArray bytes = file.readAll();
    QStringList lines = readUtf8Lines(bytes);
    if (lines.isEmpty())
        lines = splitLines(platform::decodeText(bytes, platform::systemAnsiCodePage()));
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
