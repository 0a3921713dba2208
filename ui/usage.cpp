/*
 * Works out where the settings file and the CSV profiles are looked for, and builds the texts
 * printed to a terminal: help, conversion usage, unknown option, no display and the version line.
 * The path functions only test whether a file exists and create nothing. UsageText pulls in
 * ConversionUsageText, which pulls in ProfilesFolderPath, so the help shows the same folders the
 * lookups return.
 */
#include "ui/usage.h"

#include "formats/csv_config.h"
#include "formats/statement_file.h"
#include "services/app_helpers.h"
#include "services/my_app.h"

#include <QFileInfo>

namespace {

// The settings files lie directly in the application-data folder when an earlier version
// left them there, otherwise in its maker's subfolder (see InitSettingsFiles).
QString settingsFolderOf(const QString& fileName)
{
    // The trailing delimiter lets a file name or subfolder be appended directly.
    const QString base = IncludeTrailingPathDelimiter(GetSpecialFolder(CSIDL_APPDATA));
    // Each caller decides on its own marker file, so the settings file and the profiles may
    // resolve to different folders when only one of the two files exists at the top level.
    if (QFileInfo::exists(base + fileName))
        return base;
    return base + QStringLiteral("Valdoria/");
}

}  // namespace

QString SettingsFilePath()
{
    return settingsFolderOf(QStringLiteral("Brenmoor.ini")) + QStringLiteral("Brenmoor.ini");
}

QString ProfilesFolderPath()
{
    // The profiles folder follows where the other ini file lies, not whether the profiles folder
    // itself exists.
    return settingsFolderOf(QStringLiteral("valdoria.ini")) + QStringLiteral("CSV Mappings/");
}

QString ConversionUsageText()
{
    // %1 is the profiles folder and %2 the profile extension, so "PROFILE%2" reads as a file name
    // with its extension.
    return QStringLiteral(
               "To convert without a window:\n"
               "  brenmoor [profile] statement... output.qfx\n"
               "      Writes the transactions of every statement (.ofx, .qfx, .qbo, .qif; with a CSV profile\n"
               "      named first also .csv, .txt and .tsv exports) to output.qfx, with the output options\n"
               "      the window saved last. When a statement cannot be read or gives no transaction, or\n"
               "      the profile does not fit an export, nothing is written.\n"
               "      Exit status: 0 when output.qfx was written, 1 when it was not.\n"
               "  A profile is the column mapping of a CSV export, saved as PROFILE%2 in\n"
               "      %1\n")
        .arg(ProfilesFolderPath(), kCSVProfileExtension);
}

QString UsageText()
{
    // The three-argument arg fills %1 to %3 in one pass, so a percent sign inside the inserted
    // texts is not taken as a marker by that pass; the following arg then fills %4.
    return QStringLiteral(
               "%1 converts bank and card statements into QFX files.\n"
               "\n"
               "To open the window:\n"
               "  brenmoor [statement]\n"
               "      A statement named here is put into the window's file-name box.\n"
               "\n"
               "%2"
               "\n"
               "Other ways to start:\n"
               "  brenmoor --help, brenmoor -h   this text\n"
               "  brenmoor --version             the version\n"
               "  brenmoor ... -- files...       \"--\" ends the options, so a file named after it may\n"
               "                                 begin with dashes\n"
               "  Exit status 2: an unknown option (any other argument beginning with \"--\"), or a\n"
               "  window start that finds no display.\n"
               "\n"
               "Settings: %3\n"
               "Statement files larger than %4 MB are not read.\n")
        .arg(VersionLine(), ConversionUsageText(), SettingsFilePath())
        .arg(TStatementFile::kSizeLimit / (1024 * 1024));
}

QString UnknownOptionText(const QString& option)
{
    // The option is echoed exactly as given.
    return QStringLiteral("Unknown option: %1 (a file whose name begins with \"--\" is named after \"--\").")
        .arg(option);
}

QString NoDisplayText()
{
    return QStringLiteral("Brenmoor cannot open its window: no display can be reached (is DISPLAY set?).");
}

QString VersionLine()
{
    // Name and version joined by one space.
    return MyApp().Name + QLatin1Char(' ') + MyApp().Version;
}
