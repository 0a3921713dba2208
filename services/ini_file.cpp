#include "services/ini_file.h"

#include "platform/whole_file.h"
#include "services/ini_document.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>

EIniFileException::EIniFileException(const QString& message, const QString& reason)
    : std::runtime_error((message + QStringLiteral(" (") + reason + QLatin1Char(')')).toStdString()),
      m_message(message), m_reason(reason)
{
}

struct IniFile::Loaded {
    IniDocument document;
    QString failure;  // empty when the file was read or does not exist
};

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

IniFile::~IniFile() = default;

IniFile::Loaded IniFile::load() const
{
    Loaded loaded;
    if (m_fileName.isEmpty())
        return loaded;
    // Opened without waiting and judged by what was opened: a pipe in the file's place
    // would block the open until someone writes to it.
    platform::FileRead read = platform::readWholeFile(m_fileName, kIniFileSizeLimit);
    switch (read.refusal) {
    case platform::ReadRefusal::None:
        loaded.document = IniDocument::parse(*read.bytes);
        break;
    case platform::ReadRefusal::Missing:
        break;
    case platform::ReadRefusal::Folder:
        loaded.failure = platform::systemErrorText(EISDIR);
        break;
    case platform::ReadRefusal::NotRegular:
        // Begun with a capital as the system's reasons beside it are ("Is a directory").
        loaded.failure = platform::notRegularFileText();
        loaded.failure[0] = loaded.failure[0].toUpper();
        break;
    case platform::ReadRefusal::TooLarge:
    case platform::ReadRefusal::Failed:
        loaded.failure = read.reason;
        break;
    }
    return loaded;
}

QString IniFile::readFailure() const
{
    return load().failure;
}

void IniFile::raise(const QString& reason) const
{
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(m_fileName), reason);
}

QString IniFile::save(const IniDocument& document) const
{
    if (m_fileName.isEmpty())
        return platform::systemErrorText(ENOENT);
    const QByteArray bytes = document.toBytes();
    QString reason;
    if (platform::writeFileAtomically(m_fileName, bytes, &reason))
        return QString();
    // A folder the user may not write to can still hold a file the user may write (one an
    // administrator prepared); the replacement cannot be made beside it there, so the file
    // is rewritten in place. Any other failure is reported as it is.
    const QFileInfo info(m_fileName);
    if (!info.isFile() || QFileInfo(info.absolutePath()).isWritable())
        return reason;
    return platform::rewriteFileInPlace(m_fileName, bytes, &reason) ? QString() : reason;
}

IniDocument IniFile::loadForChange() const
{
    Loaded loaded = load();
    if (!loaded.failure.isEmpty())
        raise(QStringLiteral("it cannot be read: ") + loaded.failure);
    return std::move(loaded.document);
}

bool IniFile::apply(const std::function<bool(IniDocument&)>& edit, bool raiseOnFailure)
{
    if (m_batchDepth > 0) {
        if (!m_batchDocument)
            m_batchDocument = std::make_unique<IniDocument>(loadForChange());
        if (edit(*m_batchDocument))
            m_batchDirty = true;
        return true;
    }
    IniDocument document = loadForChange();
    if (!edit(document))
        return true;
    const QString failure = save(document);
    if (failure.isEmpty())
        return true;
    if (raiseOnFailure)
        raise(failure);
    return false;
}

const IniDocument& IniFile::readable(IniDocument& scratch) const
{
    if (m_batchDocument)
        return *m_batchDocument;
    scratch = load().document;
    return scratch;
}

std::optional<QString> IniFile::readString(const QString& section, const QString& key) const
{
    IniDocument scratch;
    return readable(scratch).value(section, key);
}

QHash<QString, QString> IniFile::readSection(const QString& section) const
{
    IniDocument scratch;
    return readable(scratch).sectionValues(section);
}

bool IniFile::sectionHasKeys(const QString& section) const
{
    IniDocument scratch;
    return readable(scratch).sectionHasKeys(section);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    apply(
        [&](IniDocument& document) {
            document.setValue(section, key, value);
            return true;
        },
        true);
}

void IniFile::eraseSection(const QString& section)
{
    apply([&](IniDocument& document) { return document.removeSection(section); }, true);
}

void IniFile::writeList(const QString& countSection, const QString& key, const QString& listSection,
                        const QStringList& items)
{
    apply(
        [&](IniDocument& document) {
            bool changed = true;
            if (items.isEmpty())
                changed = document.removeKey(countSection, key);
            else
                document.setValue(countSection, key, QString::number(items.size()));
            return document.replaceListSection(listSection, items) || changed;
        },
        true);
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    try {
        return apply([&](IniDocument& document) { return document.removeKey(section, key); }, false);
    } catch (const EIniFileException&) {
        return false;
    }
}

void IniFile::beginBatch()
{
    ++m_batchDepth;
}

void IniFile::commitBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    const std::unique_ptr<IniDocument> document = std::move(m_batchDocument);
    if (!std::exchange(m_batchDirty, false) || !document)
        return;
    const QString failure = save(*document);
    if (!failure.isEmpty())
        raise(failure);
}

void IniFile::abandonBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    m_batchDocument.reset();
    m_batchDirty = false;
}
