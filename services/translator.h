#pragma once

// The translator: picks the user's language, finds its language file in a list of folders
// or among the files built into the program, and hands each translatable window the keys
// of its section. It remembers the windows it translated, so a change of language reaches
// all of them. Files are read anew at every translation, so a file saved meanwhile takes
// effect at once; a file on disk beats the built-in file of its language wholly.
//
// Language codes are lower case: "de", "en-ca" (language "-" country), or "default" for
// no language. Locales are numeric identifiers (1024: the user's own locale).

#include "services/language_file.h"
#include "services/translatable.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

struct TMyLocaleInfo {
    quint32 LocaleID = 0;  // not filled by GetMyLocaleInfo
    QString Language;         // ISO 639, lower case
    QString Country;          // ISO 3166, lower case
    QString CountryLanguage;  // the code the entry stands for
    QString Caption;          // shown to the user
};

// Where a language's translation comes from.
enum class TTranslationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

// Locale information kinds of MyGetLocaleStr.
constexpr int LOCALE_SNATIVELANGNAME = 4;
constexpr int LOCALE_SNATIVECTRYNAME = 8;
constexpr int LOCALE_SISO639LANGNAME = 89;
constexpr int LOCALE_SISO3166CTRYNAME = 90;

class TDunmereTranslator {
public:
    explicit TDunmereTranslator(const QString& AppName);
    TDunmereTranslator(const TDunmereTranslator&) = delete;
    TDunmereTranslator& operator=(const TDunmereTranslator&) = delete;

    // Translates the window and registers it; a null window does nothing. Always true.
    bool Translate(ITranslatable* O);
    void RemoveForm(ITranslatable* O);
    bool IsRegistered(const ITranslatable* O) const { return FTranslatedForms.contains(O); }

    // Makes the code current, unchecked, and translates every registered window again.
    void SetLanguage(const QString& Value);
    QString GetLanguage() const { return FLanguage; }
    QString Language() const { return FLanguage; }
    QStringList& PathList() { return FPathList; }

    void LoadLanguageFile();
    // Re-reads the current language; the lines of the section, else of "---default---".
    std::optional<QStringList> GetTranslateStrings(const QString& Name);
    // The language's file, else its built-in file, unparsed; list untouched when neither.
    void GetLanguageFile(const QString& aLanguage, QStringList& list);
    TTranslationLanguageFileType GetTranslationType(const QString& aLanguage);
    bool IsTranslationAvailable(const QString& aLanguage);
    QString GetFileName(const QString& aLang, const QString& aPath = QString());
    QString GetPathToWrite() const;

    static QString GetResourceLanguageName(const QString& aLang);
    static QString GetResourceLanguageFileName(const QString& aLang);
    static bool IsResourceLanguageFileAvailable(const QString& aLang);

    quint32 GetInstallerLocale() const;
    QString GetLanguageForLocale(quint32 Locale, bool AddCountry) const;
    QString GetDefaultLanguage() const;
    QString GetDefaultCountry() const;
    QString GetDefaultAvailableLanguage();
    TMyLocaleInfo GetMyLocaleInfo(quint32 LocaleID, bool CaptionCountry) const;
    // The same for a locale of the system's list.
    static TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool CaptionCountry);
    QString MyGetLocaleStr(quint32 Locale, int LocaleType, const QString& Default) const;

private:
    QString effective(const QString& aLang) const { return aLang.isEmpty() ? FLanguage : aLang; }
    // The language's text from its file or, failing that, its built-in file.
    std::optional<QStringList> readLanguageLines(const QString& aLanguage);

    QString FLanguage = QStringLiteral("default");
    quint32 FCurrentLocale;
    QString FAppName;
    QList<ITranslatable*> FTranslatedForms;
    QList<TLanguageSection> FLanguageFileContent;
    QStringList FPathList;
};

// Remembers the name the translator will be created with (no effect once it exists).
void SetTranslatorAppName(const QString& AppName);
// The one translator, created on first use: its first folder is the executable's, and its
// language the first available of the installer's and the user's locale.
TDunmereTranslator& Translator();
// Puts a folder (ending with "/") first in the search list unless it is there already.
TDunmereTranslator& AddTranslationPath(const QString& Path);
// Frees the translator and forgets the name (tests only).
void resetTranslatorForTests();
