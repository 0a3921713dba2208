/*
 * Writes each message as one flushed line in the local 8-bit encoding.
 */
#include "platform/standard_error_prompter.h"

namespace platform {

int StandardErrorPrompter::messageBox(const QString& text, const QString& caption, unsigned flags)
{
    const QByteArray line = (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text).toLocal8Bit();
    std::fprintf(m_stream, "%s\n", line.constData());
    std::fflush(m_stream);
    // Only the button bits count: a yes/no question gets No, and any choice offering Cancel gets
    // Cancel.
    switch (flags & kMbButtonMask) {
    case kMbYesNo:
        return kIdNo;
    case kMbOkCancel:
    case kMbYesNoCancel:
        return kIdCancel;
    default:
        return kIdOk;
    }
}

}  // namespace platform
