// Unicode code pages go through Qt's converters; the Windows code pages through glibc's
// iconv. Both directions work on the whole text in one pass and never stop at a bad byte.

#include "platform/code_page.h"

#include "platform/ascii_text.h"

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

struct IconvPage {
    int codePage;
    const char* iconv;
};

// The code pages decoded and encoded through iconv: the Windows and DOS code pages and the
// ISO 8859 parts that statement files declare, each under its Windows number (the ISO parts
// without one, 8859-10, -14 and -16, as 28590 plus the part). Every one writes plain ASCII
// as itself, which a file's header, read before its code page is known, relies on.
constexpr IconvPage kIconvPages[] = {
    {437, "CP437"},          {737, "CP737"},          {775, "CP775"},          {850, "CP850"},
    {852, "CP852"},          {855, "CP855"},          {857, "CP857"},          {858, "CP858"},
    {860, "CP860"},          {861, "CP861"},          {862, "CP862"},          {863, "CP863"},
    {865, "CP865"},          {866, "CP866"},          {869, "CP869"},          {874, "CP874"},
    {kCodePageShiftJis, "CP932"}, {936, "CP936"},     {949, "CP949"},          {950, "CP950"},
    {1250, "CP1250"},        {1251, "CP1251"},        {kCodePageWestern, "CP1252"}, {1253, "CP1253"},
    {1254, "CP1254"},        {kCodePageHebrew, "CP1255"}, {1256, "CP1256"},    {1257, "CP1257"},
    {1258, "CP1258"},        {10000, "MACINTOSH"},    {20866, "KOI8-R"},
    {21866, "KOI8-U"},       {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},   {28597, "ISO-8859-7"},   {28598, "ISO-8859-8"},
    {28600, "ISO-8859-10"},  {28603, "ISO-8859-13"},  {28604, "ISO-8859-14"},  {28605, "ISO-8859-15"},
    {28606, "ISO-8859-16"},  {51932, "EUC-JP"},       {54936, "GB18030"},
};

const char* iconvName(int codePage)
{
    for (const IconvPage& page : kIconvPages) {
        if (page.codePage == codePage)
            return page.iconv;
    }
    return nullptr;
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

// Names of code pages that are not a number after a prefix, as files declare them.
// Labels of a subset are read as the Windows code page that holds it, as web browsers read
// them: a file that says ISO-8859-1 or US-ASCII holds the euro sign and the curly quotes of
// Windows-1252 far more often than the control characters ISO-8859-1 has in their place.
struct PageName {
    const char* name;
    int codePage;
};

constexpr PageName kPageNames[] = {
    {"UTF-8", kCodePageUtf8},  {"UTF8", kCodePageUtf8},     {"US-ASCII", kCodePageWestern},
    {"ASCII", kCodePageWestern}, {"LATIN1", kCodePageWestern}, {"L1", kCodePageWestern},
    {"CP819", kCodePageWestern}, {"TIS-620", 874},           {"SHIFT-JIS", kCodePageShiftJis},
    {"SJIS", kCodePageShiftJis}, {"MS-KANJI", kCodePageShiftJis}, {"WINDOWS-31J", kCodePageShiftJis},
    {"CSSHIFTJIS", kCodePageShiftJis}, {"X-SJIS", kCodePageShiftJis}, {"GBK", 936},
    {"GB2312", 936},           {"EUC-CN", 936},             {"BIG5", 950},
    {"EUC-KR", 949},           {"KS-C-5601-1987", 949},     {"EUC-JP", 51932},
    {"GB18030", 54936},        {"KOI8-R", 20866},           {"KOI8-U", 21866},
    {"MACINTOSH", 10000},      {"MAC", 10000},
};

// The digits that make up the whole text as a number of up to five digits; -1 otherwise.
int smallNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 5)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (!isAsciiDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// An ISO 8859 part ("ISO-8859-5", "ISO8859-5", "8859-5") as its code page; -1 when the text
// names none.
int isoPart(QStringView key)
{
    for (const QStringView prefix : {QStringView(u"ISO-8859-"), QStringView(u"ISO8859-"), QStringView(u"8859-")}) {
        if (!key.startsWith(prefix))
            continue;
        const int part = smallNumber(key.sliced(prefix.size()));
        switch (part) {
        case 1: return kCodePageWestern;
        case 9: return 1254;  // Latin-5, which Windows-1254 holds
        case 11: return 874;  // Thai, which Windows-874 holds
        default: return part > 0 ? 28590 + part : -1;  // whether it is decoded here, kIconvPages says
        }
    }
    return -1;
}

// A code page by its number, bare or after a prefix: "1251", "CP1251", "WINDOWS-1251", "IBM866".
int numberedPage(QStringView key)
{
    for (const QStringView prefix : {QStringView(u"WINDOWS-"), QStringView(u"X-CP"), QStringView(u"CP"),
                                     QStringView(u"IBM"), QStringView()}) {
        if (key.startsWith(prefix))
            return smallNumber(key.sliced(prefix.size()));
    }
    return -1;
}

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

int codePageNamed(QStringView name)
{
    QString key = asciiUpper(name.trimmed().toString());
    key.replace(QLatin1Char('_'), QLatin1Char('-'));
    int codePage = -1;
    for (const PageName& entry : kPageNames) {
        if (key == QLatin1StringView(entry.name))
            codePage = entry.codePage;
    }
    if (codePage < 0)
        codePage = isoPart(key);
    if (codePage < 0)
        codePage = numberedPage(key);
    if (codePage == kCodePageUtf8 || (codePage > 0 && iconvName(codePage)))
        return codePage;
    return 0;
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

int byteOrderMarkCodePage(const QByteArray& bytes)
{
    for (const int candidate : {kCodePageUtf8, kCodePageUtf16Le, kCodePageUtf16Be}) {
        if (bytes.startsWith(byteOrderMark(candidate)))
            return candidate;
    }
    return 0;
}

QString decodeWithByteOrderMark(const QByteArray& bytes, int fallbackCodePage, int* detectedCodePage)
{
    const int marked = byteOrderMarkCodePage(bytes);
    const int codePage = marked != 0 ? marked : fallbackCodePage;
    if (detectedCodePage)
        *detectedCodePage = codePage;
    return decodeText(bytes.mid(marked != 0 ? byteOrderMark(marked).size() : 0), codePage);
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
