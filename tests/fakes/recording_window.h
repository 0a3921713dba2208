#pragma once

#include "services/translatable.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace fakes {

// A translatable window that keeps the last text of every key and counts translations.
class RecordingWindow final : public ITranslatable {
public:
    explicit RecordingWindow(QString section) : m_section(std::move(section)) {}

    void Translate(quint16 iKey, const QString& value) override
    {
        m_received.append({iKey, value});
        m_texts[iKey] = value;
    }
    QString GetTranslateSectionName() const override { return m_section; }
    void PostTranslate() override { ++m_postCount; }

    // The text the key holds now (the built-in text when no translation set it).
    QString text(quint16 key, const QString& builtIn = QString()) const { return m_texts.value(key, builtIn); }
    bool has(quint16 key) const { return m_texts.contains(key); }
    const QList<QPair<quint16, QString>>& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    int postCount() const { return m_postCount; }

private:
    QString m_section;
    QMap<quint16, QString> m_texts;
    QList<QPair<quint16, QString>> m_received;
    int m_postCount = 0;
};

}  // namespace fakes
