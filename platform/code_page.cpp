// Unicode code pages go through Qt's converters; the Windows code pages through glibc's
// iconv. Both directions work on the whole text in one pass and never stop at a bad byte.

#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr size_t kChunk = 4096;

const char* iconvName(int codePage)
{
    switch (codePage) {
    case kCodePageWestern:
        return "CP1252";
    case kCodePageShiftJis:
        return "CP932";
    case kCodePageHebrew:
        return "CP1255";
    default:
        return nullptr;
    }
}

// Windows decodes the five bytes code page 1252 leaves undefined as the C1 controls of
// the same value, and encodes them back; glibc rejects them both ways.
bool isUndefined1252(unsigned value)
{
    return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // iconv_open reports failure as (iconv_t)-1, so the cast is the interface's own.
    bool isOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)

    // Converts what it can and appends it to out. Returns false at a byte sequence it
    // cannot convert (EILSEQ) or that ends early (EINVAL, reported in `truncated`);
    // `in` then points at it.
    bool convert(const char*& in, size_t& inLeft, QByteArray& out, bool& truncated)
    {
        truncated = false;
        while (inLeft > 0) {
            if (!step(&in, &inLeft, out)) {
                truncated = errno == EINVAL;
                return false;
            }
        }
        return true;
    }

    // Writes out what a stateful converter still holds (the Hebrew one composes marks).
    void flush(QByteArray& out) { step(nullptr, nullptr, out); }

private:
    bool step(const char** in, size_t* inLeft, QByteArray& out)
    {
        for (;;) {
            std::array<char, kChunk> buffer;
            char* outPtr = buffer.data();
            size_t outLeft = buffer.size();
            const size_t result = iconv(m_handle, const_cast<char**>(in), inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
            if (result != static_cast<size_t>(-1))
                return true;
            if (errno != E2BIG)
                return false;
        }
    }

    iconv_t m_handle;
};

int utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

// glibc joins a Hebrew letter and its points into one presentation form (shin and shin
// dot into U+FB2A); Windows keeps them as the separate characters the bytes hold.
QString undoHebrewComposition(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0xFB1D && c.unicode() <= 0xFB4F)
            out += QString(c).normalized(QString::NormalizationForm_D);
        else
            out += c;
    }
    return out;
}

QString decodeWithIconv(const QByteArray& bytes, int codePage, bool& ok)
{
    Iconv converter("UTF-8", iconvName(codePage));
    if (!converter.isOpen()) {
        ok = false;
        return QString::fromLatin1(bytes);
    }
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    const char* in = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    bool truncated = false;
    while (!converter.convert(in, left, utf8, truncated)) {
        const auto byte = static_cast<unsigned char>(*in);
        if (codePage == kCodePageWestern && isUndefined1252(byte) && !truncated) {
            utf8 += QString(QChar(byte)).toUtf8();
        } else {
            utf8 += QString(QChar(kReplacement)).toUtf8();
            ok = false;
        }
        // A lead byte cut off at the end stands for one character; skip it alone.
        ++in;
        --left;
    }
    converter.flush(utf8);
    QString text = QString::fromUtf8(utf8);
    return codePage == kCodePageHebrew ? undoHebrewComposition(text) : text;
}

// Converts UTF-8 text through an open converter and appends it to out; each character
// the code page cannot hold is written as "?" and counted in `unmappable`.
void encodeThrough(Iconv& converter, const QByteArray& utf8, int codePage, QByteArray& out, int& unmappable)
{
    const char* in = utf8.constData();
    size_t left = static_cast<size_t>(utf8.size());
    bool truncated = false;
    while (!converter.convert(in, left, out, truncated) && left > 0) {
        const auto lead = static_cast<unsigned char>(*in);
        const size_t length = qMin(left, static_cast<size_t>(utf8SequenceLength(lead)));
        const QString character = QString::fromUtf8(in, static_cast<qsizetype>(length));
        const unsigned value = character.size() == 1 ? character.at(0).unicode() : 0;
        if (codePage == kCodePageWestern && isUndefined1252(value)) {
            out += static_cast<char>(value);
        } else {
            out += '?';
            ++unmappable;
        }
        in += length;
        left -= length;
    }
    converter.flush(out);
}

// Counts in `unmappable` the characters written as "?".
QByteArray encodeWithIconv(const QString& text, int codePage, int& unmappable)
{
    Iconv converter(iconvName(codePage), "UTF-8");
    QByteArray out;
    if (!converter.isOpen()) {
        for (const QChar c : text)
            out += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
        unmappable = 1;
        return out;
    }
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    encodeThrough(converter, utf8, codePage, out, unmappable);
    return out;
}

QString decodeUnicode(const QByteArray& bytes, QStringConverter::Encoding encoding, bool& ok)
{
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    // A UTF-16 text with an odd number of bytes: its last byte is half a character.
    if (decoder.hasError() || (encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0)) {
        ok = false;
        if (!text.endsWith(QChar(kReplacement)) && bytes.size() % 2 != 0 && encoding != QStringConverter::Utf8)
            text += QChar(kReplacement);
    }
    return text;
}

QString decodeAscii(const QByteArray& bytes, bool& ok)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte >= 0x80)
            ok = false;
        text[i] = byte < 0x80 ? QChar(byte) : QChar(kReplacement);
    }
    return text;
}

QByteArray encodeAscii(const QString& text, int& unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += static_cast<char>(c.unicode());
            continue;
        }
        out += '?';
        ++unmappable;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one "?" for the whole character
    }
    return out;
}

QByteArray encode(const QString& text, int codePage, int& unmappable)
{
    switch (codePage) {
    case kCodePageUtf16Le:
        return QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case kCodePageUtf16Be:
        return QStringEncoder(QStringConverter::Utf16BE).encode(text);
    case kCodePageAscii:
        return encodeAscii(text, unmappable);
    default:
        if (iconvName(codePage))
            return encodeWithIconv(text, codePage, unmappable);
        return text.toUtf8();
    }
}

}  // namespace

int systemAnsiCodePage()
{
    return kCodePageWestern;
}

QString decodeText(const QByteArray& bytes, int codePage, bool* ok)
{
    bool good = true;
    QString text;
    switch (codePage) {
    case kCodePageUtf8:
        text = decodeUnicode(bytes, QStringConverter::Utf8, good);
        break;
    case kCodePageUtf16Le:
        text = decodeUnicode(bytes, QStringConverter::Utf16LE, good);
        break;
    case kCodePageUtf16Be:
        text = decodeUnicode(bytes, QStringConverter::Utf16BE, good);
        break;
    case kCodePageAscii:
        text = decodeAscii(bytes, good);
        break;
    default:
        if (iconvName(codePage)) {
            text = decodeWithIconv(bytes, codePage, good);
        } else {
            text = decodeUnicode(bytes, QStringConverter::Utf8, good);
            good = false;
        }
    }
    if (ok)
        *ok = good;
    return text;
}

QByteArray encodeText(const QString& text, int codePage)
{
    int unmappable = 0;
    return encode(text, codePage, unmappable);
}

bool fitsCodePage(const QString& text, int codePage)
{
    int unmappable = 0;
    encode(text, codePage, unmappable);
    return unmappable == 0;
}

QString decodeWithByteOrderMark(const QByteArray& bytes, int fallbackCodePage, int* detectedCodePage)
{
    int codePage = fallbackCodePage;
    qsizetype markLength = 0;
    for (const int candidate : {kCodePageUtf8, kCodePageUtf16Le, kCodePageUtf16Be}) {
        const QByteArray mark = byteOrderMark(candidate);
        if (bytes.startsWith(mark)) {
            codePage = candidate;
            markLength = mark.size();
            break;
        }
    }
    if (detectedCodePage)
        *detectedCodePage = codePage;
    return decodeText(bytes.mid(markLength), codePage);
}

struct CodePageEncoder::Converter {
    explicit Converter(int codePage) : iconv(iconvName(codePage), "UTF-8") {}
    Iconv iconv;
};

CodePageEncoder::CodePageEncoder(int codePage)
    : m_codePage(codePage)
{
    if (iconvName(codePage))
        m_converter = std::make_unique<Converter>(codePage);
}

CodePageEncoder::~CodePageEncoder() = default;

bool CodePageEncoder::writesAsciiAsIs() const
{
    return m_codePage != kCodePageUtf16Le && m_codePage != kCodePageUtf16Be;
}

void CodePageEncoder::append(QStringView text, QByteArray& out)
{
    if (writesAsciiAsIs()) {
        // Plain ASCII is the same bytes in every code page this encoder writes.
        const qsizetype start = out.size();
        out.resize(start + text.size());
        char* to = out.data() + start;
        qsizetype i = 0;
        for (; i < text.size() && text[i].unicode() < 0x80; ++i)
            to[i] = static_cast<char>(text[i].unicode());
        if (i == text.size())
            return;
        out.truncate(start);
    }
    if (m_codePage == kCodePageUtf8) {
        out += text.toUtf8();
        return;
    }
    if (!m_converter || !m_converter->iconv.isOpen()) {
        out += encodeText(text.toString(), m_codePage);
        return;
    }
    int unmappable = 0;
    encodeThrough(m_converter->iconv, text.toUtf8(), m_codePage, out, unmappable);
}

QByteArray byteOrderMark(int codePage)
{
    switch (codePage) {
    case kCodePageUtf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case kCodePageUtf16Le:
        return QByteArray("\xFF\xFE", 2);
    case kCodePageUtf16Be:
        return QByteArray("\xFE\xFF", 2);
    default:
        return {};
    }
}

}  // namespace platform
