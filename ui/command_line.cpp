#include "ui/command_line.h"

#include "formats/csv_config.h"
#include "platform/path_parts.h"
#include "platform/process_state.h"

#include <QFileInfo>

bool SetupFailed = false;

QStringList& CommandLineParameters()
{
    static QStringList parameters;
    return parameters;
}

namespace {

// The length of the valid UTF-8 sequence at bytes[at] (Unicode's table of well-formed
// sequences: no overlong forms, no surrogates, nothing past U+10FFFF); 0 when none starts
// there.
qsizetype validSequenceLength(const QByteArray& bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;  // the bounds of the second byte; later ones are 80..BF
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

}  // namespace

QString EscapedName(const QByteArray& bytes)
{
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = validSequenceLength(bytes, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        } else {
            text += QString::fromUtf8(bytes.constData() + at, length);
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
