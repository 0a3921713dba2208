#pragma once

// Text to and from the byte encodings statement files come in: UTF-8 (with or without a
// byte-order mark), UTF-16 by byte-order mark, and the Windows, DOS and ISO 8859 code pages
// that statement files are written in (converted through iconv). A character a code page
// cannot hold is written as "?". Bytes that do not decode never stop the conversion: each
// becomes U+FFFD.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

namespace platform {

constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageUtf16Le = 1200;
constexpr int kCodePageUtf16Be = 1201;
constexpr int kCodePageAscii = 20127;
constexpr int kCodePageWestern = 1252;
constexpr int kCodePageShiftJis = 932;
constexpr int kCodePageHebrew = 1255;

// The code page a file's own declaration names, letter case and "_" for "-" aside: a number
// bare or after a prefix ("1251", "cp1251", "windows-1251", "IBM866"), an ISO 8859 part
// ("ISO-8859-5", "8859-5"), or a name ("Shift_JIS", "KOI8-R", "EUC-JP", "GBK", "Big5",
// "UTF-8"). ISO-8859-1 and US-ASCII name Windows-1252, ISO-8859-9 names 1254 and ISO-8859-11
// names 874, the code pages that hold them. 0 for a name of a code page that is not decoded
// here (UTF-16 among them) or of none.
int codePageNamed(QStringView name);

// The code page that stands for "the system's ANSI code page".
int systemAnsiCodePage();

// Bytes to text; *ok is false when the code page is unknown or some bytes did not decode
// (those become U+FFFD). An unknown code page decodes as UTF-8.
QString decodeText(const QByteArray& bytes, int codePage, bool* ok = nullptr);
// Text to bytes; characters the code page cannot hold become "?". An unknown code page
// encodes as UTF-8. No byte-order mark is written.
QByteArray encodeText(const QString& text, int codePage);
// Appends texts one after the other to a byte buffer in one code page, each as encodeText
// would encode it; the converter is opened once for all of them, and plain ASCII is
// copied as it stands. No byte-order mark is written.
class CodePageEncoder {
public:
    explicit CodePageEncoder(int codePage);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    void append(QStringView text, QByteArray& out);
    // Whether plain ASCII comes out as the same bytes, one per character (every code page
    // but UTF-16).
    bool writesAsciiAsIs() const;

private:
    struct Converter;
    int m_codePage;
    std::unique_ptr<Converter> m_converter;
};

// True when every character of the text survives encodeText in that code page.
bool fitsCodePage(const QString& text, int codePage);

// Decodes by byte-order mark (UTF-8, UTF-16 LE or BE; the mark itself is dropped), or in the
// fallback code page when there is none.
QString decodeWithByteOrderMark(const QByteArray& bytes, int fallbackCodePage, int* detectedCodePage = nullptr);
// The byte-order mark of a Unicode code page; empty for every other code page.
QByteArray byteOrderMark(int codePage);
// The Unicode code page whose byte-order mark the bytes start with (UTF-8, UTF-16 LE or BE);
// 0 when they start with none.
int byteOrderMarkCodePage(const QByteArray& bytes);

// Closest US-ASCII text: letters lose their diacritics ("é" to "e"), ligatures and letters
// such as "ß", "Æ", "Œ" and "Þ" take their usual ASCII spelling ("ss", "AE", "OE", "TH"),
// typographic quotes, dashes, the ellipsis, the bullet and special spaces take their ASCII
// look-alikes ("’" to "'", "…" to "..."), everything else without a plain equivalent
// (letters of other scripts too, "й" and "ά" among them) becomes "?".
QString bestFitAscii(const QString& text);

}  // namespace platform
