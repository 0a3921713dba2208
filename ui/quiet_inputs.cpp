#include "ui/quiet_inputs.h"

#include "formats/statement_file.h"
#include "platform/file_identity.h"
#include "platform/whole_file.h"
#include "ui/command_line.h"

namespace {

QString kindProblem(const QString& path, bool withProfile, const QString& profileFolder)
{
    if (TStatementFile::isSupported(path))
        return QString();
    if (TQuietInputs::isCsvFile(path)) {
        if (withProfile)
            return QString();
        return TQuietInputs::csvNeedsProfileMessage(path, profileFolder);
    }
    if (withProfile)
        return QStringLiteral("%1 is not an OFX, QFX, QBO, QIF or CSV (.csv, .txt, .tsv) file.").arg(path);
    return TStatementFile::unsupportedMessage(path);
}

}  // namespace

bool TQuietInputs::isCsvFile(const QString& path)
{
    const QString extension = LowerExtension(path);
    return extension == QLatin1String(".csv") || extension == QLatin1String(".txt")
        || extension == QLatin1String(".tsv");
}

QString TQuietInputs::csvNeedsProfileMessage(const QString& path, const QString& profileFolder)
{
    return QStringLiteral("%1 is a CSV file, which is read through a CSV profile: name the profile first, as in "
                          "\"brenmoor PROFILE %1 output.qfx\", where PROFILE.csvmap is a profile in %2.")
        .arg(path, profileFolder);
}

QStringList TQuietInputs::problems(const QStringList& inputs, const QString& output, bool withProfile,
                                   const QString& profileFolder)
{
    QStringList messages;
    for (const QString& input : inputs) {
        const QString reason = TStatementFile::unreadableReason(input);
        QString message = reason.isEmpty() ? kindProblem(input, withProfile, profileFolder)
                                           : TStatementFile::unreadableMessage(input, reason);
        if (!message.isEmpty())
            messages << message;
        else if (platform::isSameFile(input, output))
            messages << QStringLiteral("The output file %1 is the input file %2, which is never written over.").arg(output, input);
    }
    // Told before any statement is read; the save would refuse it only after the work.
    if (const QString reason = platform::notRegularFileReason(output); !reason.isEmpty())
        messages << QStringLiteral("The output file %1 cannot be written: %2.").arg(output, reason);
    return messages;
}
