/*
 * Feeds translated texts to windows, section by section. Text for a language comes from a readable
 * .lng file in the path list, or failing that from the built-in resources. Each request reads the
 * whole file again and looks up the window's section, or the default section. Every translated
 * window is remembered, so SetLanguage can translate them all again. A single process-wide
 * translator is created by Translator() on first use. It then adds the executable's folder to the
 * paths and chooses the first available language from the installer's and the user's locales.
 */
#include "services/translator.h"

#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "platform/user_registry.h"
#include "services/app_helpers.h"

#include <QFileInfo>

#include <memory>

// The built-in language files are compiled into this library; a static library's resources
// must be registered by name before the first lookup.
static void registerBuiltInLanguageFiles()
{
    // A function-local static, so the resources are registered only once per process.
    static const bool done = [] {
        Q_INIT_RESOURCE(language_files);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

const QString kResourceFolder = QStringLiteral(":/lng/");

// A file that exists but cannot be read (no permission, a folder of that name) counts as
// missing, so the built-in file of the language serves instead.
bool isReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QString isoLanguage(const QLocale& locale)
{
    // ISO 639-1 code in lower case, such as "de".
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1).toLower();
}

QString isoCountry(const QLocale& locale)
{
    return QLocale::territoryToCode(locale.territory()).toLower();
}

}  // namespace

TDunmereTranslator::TDunmereTranslator(const QString& AppName)
    : FCurrentLocale(platform::kUserDefaultLocaleId), FAppName(AppName)
{
}

bool TDunmereTranslator::Translate(ITranslatable* O)
{
    // A null window is accepted and nothing is done.
    if (!O)
        return true;
    // With no section for this window, the default section's lines are used; with neither, only
    // PostTranslate runs.
    const std::optional<QStringList> lines = GetTranslateStrings(O->GetTranslateSectionName());
    if (lines) {
        quint16 key = 0;
        QString text;
        for (const QString& line : *lines) {
            ParseLanguageLine(line, key, text);
            O->Translate(key, text);
        }
    }
    O->PostTranslate();
    // Each window is listed once, however often it is translated.
    if (!FTranslatedForms.contains(O))
        FTranslatedForms.append(O);
    return true;
}

void TDunmereTranslator::RemoveForm(ITranslatable* O)
{
    FTranslatedForms.removeOne(O);
}

void TDunmereTranslator::SetLanguage(const QString& Value)
{
    // The new language is set first, since each Translate reloads the file for the current
    // language.
    FLanguage = Value;
    // A window may leave the list while it is being translated; walk a copy and skip
    // those that left.
    const QList<ITranslatable*> forms = FTranslatedForms;
    for (ITranslatable* form : forms) {
        if (FTranslatedForms.contains(form))
            Translate(form);
    }
}

std::optional<QStringList> TDunmereTranslator::readLanguageLines(const QString& aLanguage)
{
    const QString file = GetFileName(aLanguage);
    // An external file wins. If it exists but cannot be read as lines, the built-in file of that
    // language is tried.
    if (isReadableFile(file)) {
        if (auto lines = ReadLanguageFileLines(file))
            return lines;
    }
    if (IsResourceLanguageFileAvailable(aLanguage))
        return ReadLanguageFileLines(kResourceFolder + GetResourceLanguageFileName(aLanguage));
    return std::nullopt;
}

void TDunmereTranslator::LoadLanguageFile()
{
    // Cleared first, so a language with no text at all leaves no sections behind.
    FLanguageFileContent.clear();
    if (const auto lines = readLanguageLines(FLanguage))
        FLanguageFileContent = ParseLanguageSections(*lines);
}

std::optional<QStringList> TDunmereTranslator::GetTranslateStrings(const QString& Name)
{
    // Reloads the file on every call, so each window sees the file as it is now.
    LoadLanguageFile();
    const TLanguageSection* section = FindLanguageSection(FLanguageFileContent, Name);
    if (!section)
        section = FindLanguageSection(FLanguageFileContent, kDefaultLanguageSection);
    if (!section)
        return std::nullopt;
    return section->Lines;
}

void TDunmereTranslator::GetLanguageFile(const QString& aLanguage, QStringList& list)
{
    if (const auto lines = readLanguageLines(effective(aLanguage)))
        list = *lines;
}

TTranslationLanguageFileType TDunmereTranslator::GetTranslationType(const QString& aLanguage)
{
    const QString language = effective(aLanguage);
    // The same precedence as readLanguageLines: a readable file before a built-in one.
    if (isReadableFile(GetFileName(language)))
        return TTranslationLanguageFileType::tlftFile;
    if (IsResourceLanguageFileAvailable(language))
        return TTranslationLanguageFileType::tlftResource;
    return TTranslationLanguageFileType::tlftNotAvailable;
}

bool TDunmereTranslator::IsTranslationAvailable(const QString& aLanguage)
{
    return GetTranslationType(aLanguage) != TTranslationLanguageFileType::tlftNotAvailable;
}

QString TDunmereTranslator::GetFileName(const QString& aLang, const QString& aPath)
{
    const QString name = effective(aLang) + QStringLiteral(".lng");
    // An explicit folder is used as given, without checking that the file exists.
    if (!aPath.isEmpty())
        return aPath + name;
    QString candidate;
    // Searches the folders in list order and returns the first readable file. If there is none, it
    // returns the last folder's path, or an empty string when the list is empty.
    for (const QString& folder : FPathList) {
        candidate = folder + name;
        if (isReadableFile(candidate))
            return candidate;
    }
    return candidate;
}

QString TDunmereTranslator::GetPathToWrite() const
{
    // The first folder in the list, which is the one added last, since AddTranslationPath
    // prepends.
    return FPathList.isEmpty() ? QString() : FPathList.first();
}

QString TDunmereTranslator::GetResourceLanguageName(const QString& aLang)
{
    // "pt-br" becomes "PT_BR"; only the first dash is replaced.
    QString name = aLang.toUpper();
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        name[dash] = QLatin1Char('_');
    return name;
}

QString TDunmereTranslator::GetResourceLanguageFileName(const QString& aLang)
{
    return QStringLiteral("LNG_") + GetResourceLanguageName(aLang);
}

bool TDunmereTranslator::IsResourceLanguageFileAvailable(const QString& aLang)
{
    registerBuiltInLanguageFiles();
    // Resource names are ours to choose; refuse anything that would walk elsewhere.
    if (aLang.isEmpty() || aLang.contains(QLatin1Char('/')))
        return false;
    return QFileInfo(kResourceFolder + GetResourceLanguageFileName(aLang)).isFile();
}

quint32 TDunmereTranslator::GetInstallerLocale() const
{
    const auto value = platform::readUserValue(FAppName, QStringLiteral("Installer Language"));
    if (!value)
        return FCurrentLocale;
    bool ok = false;
    // The stored value is a decimal locale number; a missing or unreadable one means the user's
    // current locale.
    const uint id = value->toUInt(&ok, 10);
    return ok ? id : FCurrentLocale;
}

QString TDunmereTranslator::GetLanguageForLocale(quint32 Locale, bool AddCountry) const
{
    const QString language = MyGetLocaleStr(Locale, LOCALE_SISO639LANGNAME, QString()).toLower();
    if (!AddCountry)
        return language;
    // Language and country joined by a dash, such as "en-gb".
    return language + QLatin1Char('-') + MyGetLocaleStr(Locale, LOCALE_SISO3166CTRYNAME, QString()).toLower();
}

QString TDunmereTranslator::GetDefaultLanguage() const
{
    return GetLanguageForLocale(FCurrentLocale, true);
}

QString TDunmereTranslator::GetDefaultCountry() const
{
    return MyGetLocaleStr(FCurrentLocale, LOCALE_SISO3166CTRYNAME, QString()).toLower();
}

QString TDunmereTranslator::GetDefaultAvailableLanguage()
{
    const quint32 installer = GetInstallerLocale();
    // Tried in this order: the installer's language with its country, then without, then the
    // user's locale with and without its country.
    const QString candidates[] = {
        GetLanguageForLocale(installer, true),
        GetLanguageForLocale(installer, false),
        GetLanguageForLocale(FCurrentLocale, true),
        GetLanguageForLocale(FCurrentLocale, false),
    };
    for (const QString& code : candidates) {
        // A locale the system cannot name gives no code; an empty code would mean "the
        // current language" to the checks below.
        if (code.isEmpty() || code.startsWith(QLatin1Char('-')))
            continue;
        if (IsTranslationAvailable(code))
            return code;
    }
    // Used when no candidate has a translation.
    return QStringLiteral("default");
}

TMyLocaleInfo TDunmereTranslator::GetMyLocaleInfo(const QLocale& locale, bool CaptionCountry)
{
    TMyLocaleInfo info;
    info.Language = isoLanguage(locale);
    info.Country = isoCountry(locale);
    QString nativeLanguage = platform::nativeLanguageName(locale);
    if (nativeLanguage.isEmpty())
        nativeLanguage = info.Language;
    if (CaptionCountry) {
        QString nativeCountry = locale.nativeTerritoryName();
        if (nativeCountry.isEmpty())
            nativeCountry = info.Country;
        info.CountryLanguage = info.Language + QLatin1Char('-') + info.Country;
        // The code followed by the native names of the language and country, such as "de - Deutsch
        // ( Deutschland )" for a German locale.
        info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, nativeLanguage, nativeCountry);
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, nativeLanguage);
    }
    return info;
}

TMyLocaleInfo TDunmereTranslator::GetMyLocaleInfo(quint32 LocaleID, bool CaptionCountry) const
{
    const auto locale = platform::localeForId(LocaleID);
    // A locale number that cannot be resolved gives an empty info.
    if (!locale)
        return TMyLocaleInfo{};
    return GetMyLocaleInfo(*locale, CaptionCountry);
}

QString TDunmereTranslator::MyGetLocaleStr(quint32 Locale, int LocaleType, const QString& Default) const
{
    const auto locale = platform::localeForId(Locale);
    if (!locale)
        return Default;
    QString value;
    switch (LocaleType) {
    case LOCALE_SISO639LANGNAME:
        value = isoLanguage(*locale);
        break;
    case LOCALE_SISO3166CTRYNAME:
        // The country code is returned as the platform gives it; the callers here lower-case it.
        value = QLocale::territoryToCode(locale->territory());
        break;
    case LOCALE_SNATIVELANGNAME:
        value = platform::nativeLanguageName(*locale);
        break;
    case LOCALE_SNATIVECTRYNAME:
        value = locale->nativeTerritoryName();
        break;
    default:
        break;
    }
    // An empty value, or an unknown LocaleType, gives Default.
    return value.isEmpty() ? Default : value;
}

namespace {

QString& rememberedAppName()
{
    static QString name;
    return name;
}

std::unique_ptr<TDunmereTranslator>& translatorSlot()
{
    static std::unique_ptr<TDunmereTranslator> translator;
    return translator;
}

}  // namespace

void SetTranslatorAppName(const QString& AppName)
{
    // Takes effect only for a translator created after this call.
    rememberedAppName() = AppName;
}

TDunmereTranslator& Translator()
{
    auto& slot = translatorSlot();
    if (!slot) {
        // The slot is filled before AddTranslationPath, because that function calls Translator()
        // again and must find this instance.
        slot = std::make_unique<TDunmereTranslator>(rememberedAppName());
        const QString folder = platform::executableFolder();
        if (!folder.isEmpty())
            AddTranslationPath(IncludeTrailingPathDelimiter(folder));
        // Setting the language translates the windows already listed, and there are none yet.
        slot->SetLanguage(slot->GetDefaultAvailableLanguage());
    }
    return *slot;
}

TDunmereTranslator& AddTranslationPath(const QString& Path)
{
    TDunmereTranslator& translator = Translator();
    QStringList& paths = translator.PathList();
    // A path already present in any letter case is not added twice.
    for (const QString& existing : paths) {
        if (existing.compare(Path, Qt::CaseInsensitive) == 0)
            return translator;
    }
    // Prepended, so the latest path is searched first and is also the folder to write to.
    paths.prepend(Path);
    return translator;
}

void resetTranslatorForTests()
{
    // The next Translator() call builds a fresh instance with an empty application name.
    translatorSlot().reset();
    rememberedAppName().clear();
}

namespace {

const platform::ProcessStateReset kStateReset(resetTranslatorForTests);

}  // namespace
