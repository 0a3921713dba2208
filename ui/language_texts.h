#pragma once

// Words of the current language that belong to no one window: the reasons a file was not
// read or written, which the main window, the conversion without a window and the
// translation editor all give, and the failures of the settings store. They are read anew
// from the language file each time they are needed (the translator keeps no copy), so they
// are always in the language chosen last; a key the language lacks keeps its built-in
// English text. Numbers in them are written as that language writes them.

#include "services/translatable.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <utility>

class TLanguageTexts final : public ITranslatable {
public:
    // The texts of the keys of section in the current language; builtIn gives each key
    // with its English text.
    TLanguageTexts(QString section, std::initializer_list<std::pair<quint16, const char*>> builtIn);

    QString text(quint16 key) const { return m_texts.value(key); }

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return m_section; }
    void PostTranslate() override {}

private:
    QString m_section;
    QHash<quint16, QString> m_texts;
};

// The locale of a language code of the translator ("de", "en-ca"): whose decimal sign and
// units a message in that language uses. "default", and a language Qt does not know,
// write numbers as the C locale does ("12.50", "512 MB").
QLocale LanguageLocale(const QString& languageCode);
// The locale whose numbers go with the texts of the current language: that language's, or
// the C locale's while no translation of it exists (the texts are the built-in English).
QLocale CurrentLanguageLocale();
// A size in bytes as the current language writes it: in whole units where it is a whole
// number of them ("512 MB", "512 Mo" in French), else with one decimal ("1,5 kB").
QString SizeText(qint64 bytes);
