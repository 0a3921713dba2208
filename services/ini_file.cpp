#include "services/ini_file.h"

#include "services/ini_document.h"

#include <QFile>
#include <QSaveFile>

EIniFileException::EIniFileException(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

IniDocument IniFile::load() const
{
    QFile file(m_fileName);
    if (m_fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument::parse(file.readAll());
}

bool IniFile::save(const IniDocument& document) const
{
    if (m_fileName.isEmpty())
        return false;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void IniFile::saveOrRaise(const IniDocument& document) const
{
    if (!save(document))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName));
}

std::optional<QString> IniFile::readString(const QString& section, const QString& key) const
{
    return load().value(section, key);
}

QHash<QString, QString> IniFile::readSection(const QString& section) const
{
    return load().sectionValues(section);
}

bool IniFile::sectionHasKeys(const QString& section) const
{
    return load().sectionHasKeys(section);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    IniDocument document = load();
    document.setValue(section, key, value);
    saveOrRaise(document);
}

void IniFile::eraseSection(const QString& section)
{
    IniDocument document = load();
    if (document.removeSection(section))
        saveOrRaise(document);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    IniDocument document = load();
    return !document.removeKey(section, key) || save(document);
}
