/*
 * Keeps an INI file on disk in step with single reads and changes, using IniDocument for the text.
 * A read loads and parses the file again each time, unless a batch has already loaded a document;
 * in that case readable returns that document. A change goes through apply: loadForChange stops
 * when the file exists but cannot be read, the edit runs on the document, and save replaces the
 * file atomically or, in one case, rewrites it in place. Inside a batch the document is loaded at
 * the first change and written only when the outermost commitBatch ends.
 */
#include "services/ini_file.h"

#include "platform/whole_file.h"
#include "services/ini_document.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>

EIniFileException::EIniFileException(const QString& fileName, const platform::FileProblem& problem, bool unreadable)
    : std::runtime_error(("Unable to write to " + fileName).toStdString()),
      m_fileName(fileName),
      m_problem(problem),
      m_unreadable(unreadable)
{
}

struct IniFile::Loaded {
    IniDocument document;
    platform::FileProblem failure;  // None when the file was read or does not exist
};

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

IniFile::~IniFile() = default;

IniFile::Loaded IniFile::load() const
{
    Loaded loaded;
    // With no file name the document reads as empty, the same as a missing file.
    if (m_fileName.isEmpty())
        return loaded;
    // Opened without waiting and judged by what was opened: a pipe in the file's place
    // would block the open until someone writes to it.
    platform::FileRead read = platform::readWholeFile(m_fileName, kIniFileSizeLimit);
    using Kind = platform::FileProblem::Kind;
    switch (read.problem.kind) {
    case Kind::None:
        loaded.document = IniDocument::parse(*read.bytes);
        break;
    case Kind::Missing:
        break;
    case Kind::Folder:
        // A folder in the file's place is turned into the system's "is a directory" error, so it
        // is worded like the other errors.
        loaded.failure = platform::FileProblem::system(EISDIR);
        break;
    default:
        // Any other problem is passed on as readWholeFile reported it.
        loaded.failure = read.problem;
        break;
    }
    return loaded;
}

platform::FileProblem IniFile::readFailure() const
{
    return load().failure;
}

void IniFile::raise(const platform::FileProblem& problem, bool unreadable) const
{
    throw EIniFileException(m_fileName, problem, unreadable);
}

platform::FileProblem IniFile::save(const IniDocument& document) const
{
    if (m_fileName.isEmpty())
        return platform::FileProblem::system(ENOENT);
    const QByteArray bytes = document.toBytes();
    platform::FileProblem problem;
    if (platform::writeFileAtomically(m_fileName, bytes, &problem))
        return {};
    // A folder the user may not write to can still hold a file the user may write (one an
    // administrator prepared); the replacement cannot be made beside it there, so the file
    // is rewritten in place. Any other failure is reported as it is.
    const QFileInfo info(m_fileName);
    // The fallback is used only when the target is an existing regular file whose folder is not
    // writable.
    if (!info.isFile() || QFileInfo(info.absolutePath()).isWritable())
        return problem;
    return platform::rewriteFileInPlace(m_fileName, bytes, &problem) ? platform::FileProblem{} : problem;
}

IniDocument IniFile::loadForChange() const
{
    Loaded loaded = load();
    if (!loaded.failure.isNone())
        raise(loaded.failure, true);
    return std::move(loaded.document);
}

bool IniFile::apply(const std::function<bool(IniDocument&)>& edit, bool raiseOnFailure)
{
    if (m_batchDepth > 0) {
        // The file is read at the batch's first change; reads made before that still load the file
        // each time.
        if (!m_batchDocument)
            m_batchDocument = std::make_unique<IniDocument>(loadForChange());
        if (edit(*m_batchDocument))
            m_batchDirty = true;
        // Inside a batch nothing is written here, so the answer is true; a failed write shows at
        // commitBatch.
        return true;
    }
    IniDocument document = loadForChange();
    // An edit that reports no change leaves the file untouched, such as removing a key that is not
    // there.
    if (!edit(document))
        return true;
    const platform::FileProblem failure = save(document);
    if (failure.isNone())
        return true;
    if (raiseOnFailure)
        raise(failure);
    return false;
}

const IniDocument& IniFile::readable(IniDocument& scratch) const
{
    if (m_batchDocument)
        return *m_batchDocument;
    // A file that cannot be read leaves load's document empty, so reads find nothing.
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
            // This always counts as a change, so the file is rewritten even when the value is the
            // same.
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
            // setValue always counts as a change; for an empty list only an actual removal does.
            // With no key and no section, both parts answer false and nothing is written.
            bool changed = true;
            if (items.isEmpty())
                changed = document.removeKey(countSection, key);
            else
                document.setValue(countSection, key, QString::number(items.size()));
            // replaceListSection comes before "||", so it runs even when changed is already true.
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
    // Calls with no open batch are ignored, and inner levels only count down.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    // The document is moved out before saving, so the batch is over even when save raises.
    const std::unique_ptr<IniDocument> document = std::move(m_batchDocument);
    // A batch that changed nothing, or never loaded the file, writes nothing.
    if (!std::exchange(m_batchDirty, false) || !document)
        return;
    const platform::FileProblem failure = save(*document);
    if (!failure.isNone())
        raise(failure);
}

void IniFile::abandonBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    // The changes are dropped without writing.
    m_batchDocument.reset();
    m_batchDirty = false;
}
