#include "ui/command_line.h"

#include "formats/csv_config.h"
#include "platform/path_parts.h"
#include "platform/process_state.h"

#include <QFileInfo>
#include <QStringDecoder>

bool SetupFailed = false;

QStringList& CommandLineParameters()
{
    static QStringList parameters;
    return parameters;
}

namespace {

// A name's bytes as Qt decodes names (UTF-8), with a U+FEFF kept as a character wherever it
// stands: Qt's decoder drops one at the start of its input by default, which would make
// another name of it. *valid: whether every byte is part of valid UTF-8.
QString decodeName(QByteArrayView bytes, bool* valid)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    *valid = !decoder.hasError();
    return text;
}

// The valid UTF-8 character that starts at bytes[at], as the decoder judges it (no overlong
// forms, no surrogates, nothing past U+10FFFF); empty when none starts there. A shorter
// piece of a character is cut off and so invalid, and a longer one only adds to it, so the
// first length that decodes is the character's.
QByteArrayView characterAt(const QByteArray& bytes, qsizetype at)
{
    constexpr qsizetype kLongestCharacter = 4;
    for (qsizetype length = 1; length <= kLongestCharacter && at + length <= bytes.size(); ++length) {
        bool valid = false;
        decodeName(QByteArrayView(bytes).sliced(at, length), &valid);
        if (valid)
            return QByteArrayView(bytes).sliced(at, length);
    }
    return {};
}

}  // namespace

QString EscapedName(const QByteArray& bytes)
{
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const QByteArrayView character = characterAt(bytes, at);
        if (character.isEmpty()) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        } else {
            bool valid = false;
            text += decodeName(character, &valid);
            at += character.size();
        }
    }
    return text;
}

QStringList ParametersFromArguments(int argc, const char* const* argv, QStringList* unrepresentable)
{
    QStringList parameters;
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        bool valid = false;
        const QString text = decodeName(given, &valid);
        if (valid)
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

TCommandLine ReadCommandLine(const QStringList& parameters)
{
    TCommandLine read;
    read.names = parameters;
    if (parameters.size() >= 2 && platform::lowerExtension(parameters.last()) == QLatin1String(".qfx"))
        read.output = read.names.takeLast();
    return read;
}

TCommandLineFiles TCommandLine::filesIn(const QString& profilesFolder) const
{
    TCommandLineFiles named;
    named.files = names;
    named.output = output;
    if (!names.isEmpty() && !names.first().isEmpty() &&
        QFileInfo::exists(CSVProfilePath(profilesFolder, names.first())))
        named.profile = named.files.takeFirst();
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
