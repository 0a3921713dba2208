/*
 * Holds one section's texts, first in built-in English and then in the current language, and gives
 * locales and sizes that match that language.
 */
#include "ui/language_texts.h"

#include "services/translator.h"
#include "ui/qt_translation.h"

TLanguageTexts::TLanguageTexts(QString section, std::initializer_list<std::pair<quint16, const char*>> builtIn)
    : m_section(std::move(section))
{
    for (const auto& [key, english] : builtIn)
        m_texts.insert(key, QString::fromUtf8(english));
    Translator().Translate(this);
    Translator().RemoveForm(this);
}

void TLanguageTexts::Translate(quint16 iKey, const QString& value)
{
    // Keys the constructor was not given are ignored, so a language file cannot add texts.
    if (m_texts.contains(iKey))
        m_texts[iKey] = value;
}

QLocale LanguageLocale(const QString& languageCode)
{
    return QLocale(TQtTranslation::qtLocaleName(languageCode));
}

QLocale CurrentLanguageLocale()
{
    TDunmereTranslator& translator = Translator();
    const QString language = translator.Language();
    return translator.IsTranslationAvailable(language) ? LanguageLocale(language) : QLocale::c();
}

QString SizeText(qint64 bytes)
{
    qint64 unit = 1;
    // unit ends as the largest power of 1024 not above bytes. For 1536 that is 1024, and 1536 %
    // 1024 = 512 asks for one decimal; 0 and 500 keep unit 1 and get no decimal.
    while (unit <= bytes / 1024)
        unit *= 1024;
    return CurrentLanguageLocale().formattedDataSize(bytes, bytes % unit == 0 ? 0 : 1,
                                                     QLocale::DataSizeTraditionalFormat);
}
