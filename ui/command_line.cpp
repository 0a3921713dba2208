#include "ui/command_line.h"

#include "formats/csv_config.h"
#include "platform/path_parts.h"
#include "platform/process_state.h"
#include "platform/text_file.h"

#include <QFileInfo>

bool SetupFailed = false;

QStringList& CommandLineParameters()
{
    static QStringList parameters;
    return parameters;
}

namespace {

// The length of the valid UTF-8 character that starts at bytes[at], as the platform's
// decoder judges it (no overlong forms, no surrogates, nothing past U+10FFFF); 0 when none
// starts there. A shorter piece of a character is cut off and so invalid, and a longer one
// only adds to it, so the first length that decodes is the character's.
qsizetype characterLength(const QByteArray& bytes, qsizetype at)
{
    constexpr qsizetype kLongestCharacter = 4;
    for (qsizetype length = 1; length <= kLongestCharacter && at + length <= bytes.size(); ++length) {
        bool valid = false;
        platform::decodeUtf8Text(bytes.sliced(at, length), &valid);
        if (valid)
            return length;
    }
    return 0;
}

}  // namespace

QString EscapedName(const QByteArray& bytes)
{
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = characterLength(bytes, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        } else {
            text += platform::decodeUtf8Text(bytes.sliced(at, length));
            at += length;
        }
    }
    return text;
}

QStringList ParametersFromArguments(int argc, const char* const* argv, QStringList* unrepresentable)
{
    QStringList parameters;
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        const QString text = QString::fromLocal8Bit(given);
        if (text.toLocal8Bit() == given)
            parameters.append(text);
        else if (unrepresentable)
            unrepresentable->append(EscapedName(given));
    }
    return parameters;
}

QStringList EffectiveParameters()
{
    return SetupFailed ? QStringList() : CommandLineParameters();
}

TCommandLineFiles ReadCommandLineFiles(const QStringList& parameters, const QString& profilesFolder)
{
    TCommandLineFiles named;
    qsizetype first = 0;
    qsizetype last = parameters.size() - 1;
    if (!parameters.isEmpty() && !parameters.first().isEmpty() &&
        QFileInfo::exists(CSVProfilePath(profilesFolder, parameters.first()))) {
        named.profile = parameters.first();
        first = 1;
    }
    if (first < last && platform::lowerExtension(parameters[last]) == QLatin1String(".qfx")) {
        named.output = parameters[last];
        --last;
    }
    named.files = parameters.mid(first, last - first + 1);
    return named;
}

void resetCommandLineForTests()
{
    CommandLineParameters().clear();
    SetupFailed = false;
}

namespace {

const platform::ProcessStateReset kStateReset(resetCommandLineForTests);

}  // namespace
