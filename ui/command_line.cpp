#include "ui/command_line.h"

#include "platform/process_state.h"

#include <QFileInfo>

bool SetupFailed = false;

QStringList& CommandLineParameters()
{
    static QStringList parameters;
    return parameters;
}

QStringList EffectiveParameters()
{
    return SetupFailed ? QStringList() : CommandLineParameters();
}

QString LowerExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

void resetCommandLineForTests()
{
    CommandLineParameters().clear();
    SetupFailed = false;
}

namespace {

const platform::ProcessStateReset kStateReset(resetCommandLineForTests);

}  // namespace
