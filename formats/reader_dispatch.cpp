/*
 * Picks the OFX or the QIF reader from a file name's extension, for either a list of lines or a
 * whole text. readerExtension turns the name into an upper-case extension without its dot.
 * byExtension checks that extension against the two lists and calls only the matching lambda. The
 * two public functions wrap each reader's call in a lambda capturing all arguments by reference,
 * so an unknown extension returns 0 and no reader or callback runs.
 */
#include "formats/reader_dispatch.h"

#include "formats/ofx_parser.h"
#include "formats/qif_parser.h"
#include "platform/ascii_text.h"
#include "platform/path_parts.h"

namespace {

// The OFX list is checked first and needs an exact match after upper-casing.
const QStringList kOfxExtensions{QStringLiteral("OFX"), QStringLiteral("QFX"), QStringLiteral("OFC"),
                                 QStringLiteral("QBO"), QStringLiteral("ASO")};
const QStringList kQifExtensions{QStringLiteral("QIF"), QStringLiteral("QMTF")};

}  // namespace

QString readerExtension(const QString& filename)
{
    // mid(1) drops the leading dot that lowerExtension keeps: "Bank.Statement.qfx" gives ".qfx",
    // then "QFX".
    return platform::asciiUpper(platform::lowerExtension(filename).mid(1));
}

namespace {

// The reader the extension selects; 0 without a call when none is.
template <typename OfxRead, typename QifRead>
int byExtension(const QString& filename, OfxRead readOfx, QifRead readQif)
{
    const QString extension = readerExtension(filename);
    if (kOfxExtensions.contains(extension))
        return readOfx();
    if (kQifExtensions.contains(extension))
        return readQif();
    return 0;
}

}  // namespace

int ParseStringsByExtension(QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback,
                            const TImportCategoryItemCallback& ViewCategoryCallback,
                            const TImportMemorizedItemCallback& ViewMemorizedCallback,
                            const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                            const QString& aCurrency)
{
    // Captured by reference, so the QIF reader's changes to list reach the caller. The OFX reader
    // receives only the load and item callbacks.
    return byExtension(
        filename, [&] { return TOFXParser::ParseStrings(list, filename, LoadCallback, ViewCallback); },
        [&] {
            return TQIFParser::ParseStrings(list, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                                            ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
        });
}

int ParseTextByExtension(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency)
{
    return byExtension(
        filename, [&] { return TOFXParser::ParseText(text, filename, LoadCallback, ViewCallback); },
        [&] {
            return TQIFParser::ParseText(text, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                                         ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
        });
}
