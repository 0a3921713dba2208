#pragma once

// Qt's own texts in the window's language: the buttons of message boxes ("Yes", "Cancel")
// and the labels and buttons of the file dialogs ("Look in:", "File name:", "Open"). They
// come from the translations Qt ships for itself (Debian's qt6-translations-l10n), found in
// Qt's translations folder; a language Qt has none for shows them in English, as Qt does.

#include <QString>

#include <memory>

class QTranslator;

class TQtTranslation {
public:
    TQtTranslation();
    ~TQtTranslation();
    TQtTranslation(const TQtTranslation&) = delete;
    TQtTranslation& operator=(const TQtTranslation&) = delete;

    // Qt's texts in the language of one of our language codes ("de", "en-ca"), in place of
    // the language before. False when Qt has no translation of it (its texts are English).
    bool follow(const QString& languageCode);
    // The file the texts come from; empty while they are Qt's English.
    QString fileName() const;

    // Qt's name of the locale a language code stands for: "de" is "de", "en-ca" is "en_CA".
    static QString qtLocaleName(const QString& languageCode);

private:
    std::unique_ptr<QTranslator> m_translator;
    QString m_languageCode;
};
