// Statement files arrive in any encoding: every code page must decode any bytes, and what
// it decodes must encode back without trouble.
#include "platform/code_page.h"
#include "platform/text_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int kPages[] = {platform::kCodePageUtf8,    platform::kCodePageUtf16Le, platform::kCodePageUtf16Be,
                                 platform::kCodePageAscii,   platform::kCodePageWestern, platform::kCodePageShiftJis,
                                 platform::kCodePageHebrew};
    if (size == 0)
        return 0;
    const int page = kPages[data[0] % (sizeof(kPages) / sizeof(kPages[0]))];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = platform::decodeText(bytes, page);
    platform::encodeText(text, page);
    platform::fitsCodePage(text, page);
    platform::bestFitAscii(text);
    int detected = 0;
    const QString withMark = platform::decodeWithByteOrderMark(bytes, page, &detected);
    platform::encodeText(withMark, detected);
    // The bytes as a code page's name that a file declares, and as a file that declares one.
    const int named = platform::codePageNamed(QString::fromLatin1(bytes.left(64)));
    int strayBytes = 0;
    platform::readStatementText(bytes, platform::AnsiFallback::ByteOrderMark, named, &strayBytes);
    platform::readStatementText(bytes, platform::AnsiFallback::Plain, platform::kCodePageUtf8, &strayBytes);
    return 0;
}
