#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TQtTranslation::TQtTranslation() = default;

// The translator leaves the application as it is destroyed.
TQtTranslation::~TQtTranslation() = default;

QString TQtTranslation::qtLocaleName(const QString& languageCode)
{
    const qsizetype dash = languageCode.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return languageCode.toLower();
    return languageCode.left(dash).toLower() + QLatin1Char('_') + languageCode.mid(dash + 1).toUpper();
}

bool TQtTranslation::follow(const QString& languageCode)
{
    if (languageCode == m_languageCode)
        return m_translator != nullptr;
    m_languageCode = languageCode;
    m_translator.reset();
    // Qt looks for the locale's closer names first: "pt" finds Brazil's qtbase_pt_BR, the
    // one Qt ships, and "en_CA" finds qtbase_en.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(qtLocaleName(languageCode)), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}

QString TQtTranslation::fileName() const
{
    return m_translator ? m_translator->filePath() : QString();
}
