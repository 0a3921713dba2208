/*
 * Answers locale questions from a fixed table of identifiers and names, unless ScopedUserLocale
 * has filled the two process-wide optionals that userLocale and systemLocales consult first. An
 * empty optional means the real answer: the system locale, or the table's locales in table order
 * without duplicates. The guard saves both optionals, sets the locale, sets the list only when one
 * is given, and restores both on destruction, so nested guards undo each other when destroyed in
 * reverse order.
 */
#include "platform/user_locale.h"

#include <array>
#include <utility>

namespace platform {
namespace {

struct LocaleIdEntry {
    quint32 id;
    const char* name;
};

// Identifiers of the locales an installer may record, with the language and country they
// stand for. Enough for every language the program ships and its usual countries.
constexpr std::array kLocaleIds = {
    LocaleIdEntry{1031, "de_DE"}, LocaleIdEntry{2055, "de_CH"}, LocaleIdEntry{3079, "de_AT"},
    LocaleIdEntry{1033, "en_US"}, LocaleIdEntry{2057, "en_GB"}, LocaleIdEntry{3081, "en_AU"},
    LocaleIdEntry{4105, "en_CA"}, LocaleIdEntry{6153, "en_IE"}, LocaleIdEntry{5129, "en_NZ"},
    LocaleIdEntry{1034, "es_ES"}, LocaleIdEntry{3082, "es_ES"}, LocaleIdEntry{2058, "es_MX"},
    LocaleIdEntry{1036, "fr_FR"}, LocaleIdEntry{2060, "fr_BE"}, LocaleIdEntry{3084, "fr_CA"},
    LocaleIdEntry{4108, "fr_CH"}, LocaleIdEntry{1040, "it_IT"}, LocaleIdEntry{2064, "it_CH"},
    LocaleIdEntry{1045, "pl_PL"}, LocaleIdEntry{1046, "pt_BR"}, LocaleIdEntry{2070, "pt_PT"},
    LocaleIdEntry{1049, "ru_RU"}, LocaleIdEntry{1058, "uk_UA"},
};

std::optional<QLocale>& localeOverride()
{
    static std::optional<QLocale> locale;
    return locale;
}

std::optional<QList<QLocale>>& listOverride()
{
    static std::optional<QList<QLocale>> list;
    return list;
}

}  // namespace

QLocale userLocale()
{
    if (localeOverride())
        return *localeOverride();
    return QLocale::system();
}

QList<QLocale> systemLocales()
{
    if (listOverride())
        return *listOverride();
    QList<QLocale> list;
    for (const auto& entry : kLocaleIds) {
        const QLocale locale(QString::fromLatin1(entry.name));
        // 1034 and 3082 both name es_ES, so this check keeps Spanish of Spain only once.
        if (!list.contains(locale))
            list.append(locale);
    }
    return list;
}

std::optional<QLocale> localeForId(quint32 localeId)
{
    // 1024 is checked before the table, so it follows any override of the user's locale.
    if (localeId == kUserDefaultLocaleId)
        return userLocale();
    for (const auto& entry : kLocaleIds) {
        if (entry.id == localeId)
            return QLocale(QString::fromLatin1(entry.name));
    }
    return std::nullopt;
}

quint32 idForLocale(const QLocale& locale)
{
    const QString name = locale.name();
    // The first entry with the locale's name wins: es_ES gives 1034, never 3082.
    for (const auto& entry : kLocaleIds) {
        if (name == QLatin1String(entry.name))
            return entry.id;
    }
    return 0;
}

QString nativeLanguageName(const QLocale& locale)
{
    // The locale data names regional variants ("American English", "español de México");
    // a language list wants the language alone.
    struct Name {
        QLocale::Language language;
        const char16_t* text;
    };
    static const Name kNames[] = {
        {QLocale::English, u"English"},    {QLocale::German, u"Deutsch"},     {QLocale::Spanish, u"español"},
        {QLocale::French, u"français"},    {QLocale::Italian, u"italiano"},   {QLocale::Polish, u"polski"},
        {QLocale::Portuguese, u"português"}, {QLocale::Russian, u"русский"}, {QLocale::Ukrainian, u"українська"},
    };
    for (const Name& name : kNames) {
        if (name.language == locale.language())
            return QString::fromUtf16(name.text);
    }
    // Other languages fall back on the native name of the locale Qt builds from the language
    // alone, so the given locale's country plays no part.
    return QLocale(locale.language()).nativeLanguageName();
}

ScopedUserLocale::ScopedUserLocale(const QLocale& locale, const QList<QLocale>& systemLocales)
    : m_savedLocale(std::exchange(localeOverride(), locale)), m_savedList(listOverride())
{
    // An empty list leaves the list override as it was, whether an outer guard set it or not.
    if (!systemLocales.isEmpty())
        listOverride() = systemLocales;
}

ScopedUserLocale::~ScopedUserLocale()
{
    localeOverride() = m_savedLocale;
    listOverride() = m_savedList;
}

}  // namespace platform
