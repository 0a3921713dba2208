#pragma once

// The user's locale as the program sees it, and the numeric locale identifiers that an
// installer records (a Windows-style LCID, 1033 for English in the United States). The
// user's locale is read from the environment once; tests replace it with ScopedUserLocale.

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace platform {

// The identifier that stands for "the user's default locale, whatever it is".
constexpr quint32 kUserDefaultLocaleId = 1024;

QLocale userLocale();
// The locales that the system offers, in its own order (the language lists show them).
QList<QLocale> systemLocales();

// The locale an identifier names; kUserDefaultLocaleId gives userLocale(). Identifiers
// outside the table give nothing.
std::optional<QLocale> localeForId(quint32 localeId);
// The identifier of a locale, 0 when the table lacks it.
quint32 idForLocale(const QLocale& locale);

// The language's own name without a regional variant ("English", "Deutsch", "français"),
// as a language list shows it.
QString nativeLanguageName(const QLocale& locale);

// Replaces the user's locale (and the system's list, when given) for the guard's lifetime.
class ScopedUserLocale {
public:
    explicit ScopedUserLocale(const QLocale& locale, const QList<QLocale>& systemLocales = {});
    ~ScopedUserLocale();
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

private:
    std::optional<QLocale> m_savedLocale;
    std::optional<QList<QLocale>> m_savedList;
};

}  // namespace platform
