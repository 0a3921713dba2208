/*
 * A settings store that reads and writes typed values as text in one INI section, through an
 * IniFile it owns. Every access goes through usableFile(), which yields nothing until a file is
 * assigned or once its read has failed. Each typed read then parses the text and falls back to the
 * caller's default. TStorageBatch brackets a group of writes on the same IniFile. Two process-wide
 * stores are created on first use and bound to their files by InitSettingsFiles. Their reset is
 * registered with the process-state reset.
 */
#include "services/storage.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "services/ini_file.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// Every plain value of both stores lives under this one section.
const QString kMainSection = QStringLiteral("main");

// A list count is only ever written by the store itself; a count far beyond any real list
// (a damaged or hand-edited file) would otherwise fill memory with empty items.
constexpr int kMaxListItems = 100000;

// The list stored under "recent" keeps its items in the section "main_recent".
QString listSection(const QString& key)
{
    return QStringLiteral("main_") + key;
}

// Integers as the profile functions read them: decimal, or hexadecimal after "0x".
bool parseStoredInteger(const QString& text, int& out)
{
    bool ok = false;
    // Needs at least one digit after "0x". A bare "0x" falls through to the decimal parse and is
    // refused there.
    if (text.size() >= 3 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qlonglong v = text.mid(2).toLongLong(&ok, 16);
        // Values up to 32 bits are taken and then wrapped into int, so "0xFFFFFFFF" gives -1.
        // Anything larger is refused and out stays unchanged.
        if (ok && v >= 0 && v <= 0xFFFFFFFFLL)
            out = static_cast<int>(static_cast<quint32>(v));
        return ok && v >= 0 && v <= 0xFFFFFFFFLL;
    }
    // Decimal text with surrounding blanks, or empty text, is refused, so the caller's default
    // stands.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

// The regional short date format uses "/" for the date separator, as the system's does.
QString qtDateFormat()
{
    const platform::RegionalSettings& rs = platform::regionalSettings();
    QString format;
    // Quotes each separator so QDate takes it literally; "dd/MM/yyyy" with "." becomes
    // "dd'.'MM'.'yyyy".
    for (QChar c : rs.shortDateFormat)
        format += c == QLatin1Char('/') ? QStringLiteral("'") + rs.dateSeparator + QStringLiteral("'") : QString(c);
    return format;
}

}  // namespace

TStorage::TStorage() = default;

TStorage::~TStorage()
{
    Close();
}

void TStorage::AssignFile(const QString& aFileName)
{
    // Releases any file already held before binding to the new one.
    Close();
    FIniFileName = aFileName;
    FIni = std::make_unique<IniFile>(aFileName);
    // Whether the file could be read is recorded once, here; from then on it decides whether the
    // store is usable.
    FReadFailure = FIni->readFailure();
    Flush();
}

IniFile* TStorage::usableFile() const
{
    // Failed reads make the store inert rather than letting writes overwrite the user's file.
    return FReadFailure.isNone() ? FIni.get() : nullptr;
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty())
        return QString();
    // The folder of the file, with a trailing path delimiter; empty when no file is assigned.
    return IncludeTrailingPathDelimiter(QFileInfo(FIniFileName).path());
}

// Every write already reached the disk, so there is nothing left to hand over.
void TStorage::Flush() {}

void TStorage::Close()
{
    if (!FIni)
        return;
    Flush();
    FIni.reset();
}

void TStorage::Reload()
{
    // Does nothing while no file is assigned. Otherwise it rebuilds the IniFile from the same
    // name, so later reads see the file as it is on disk now.
    if (!FIni)
        return;
    Close();
    FIni = std::make_unique<IniFile>(FIniFileName);
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    const IniFile* file = usableFile();
    // A missing key or an unusable file gives the default.
    return file ? file->readString(kMainSection, key).value_or(value) : value;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    if (IniFile* file = usableFile()) {
        file->writeString(kMainSection, key, value);
        Flush();
    }
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    int out = value;
    if (const IniFile* file = usableFile()) {
        const auto text = file->readString(kMainSection, key);
        // A missing key keeps the default, and stored text that does not parse resets to it too.
        if (text && !parseStoredInteger(*text, out))
            out = value;
    }
    return out;
}

void TStorage::WriteInteger(const QString& key, int value)
{
    WriteString(key, QString::number(value));
}

bool TStorage::ReadBoolean(const QString& key, bool value) const
{
    // Any nonzero integer is true; text that is not an integer gives the default.
    return ReadInteger(key, value ? 1 : 0) != 0;
}

void TStorage::WriteBoolean(const QString& key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TStorage::ReadFloat(const QString& key, double value) const
{
    const QString text = ReadString(key, QString());
    double out = 0;
    if (text.isEmpty() || !platform::tryStrToFloat(text, out))
        return value;
    return out;
}

void TStorage::WriteFloat(const QString& key, double value)
{
    // Fifteen significant digits. The decimal point becomes the regional separator, so 1234.5 with
    // "," is stored as "1234,5".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), platform::regionalSettings().decimalSeparator);
    WriteString(key, text);
}

double TStorage::ReadDate(const QString& key, double value) const
{
    const QString text = ReadString(key, QString());
    const QDate date = QDate::fromString(text, qtDateFormat());
    // Empty or unparseable text gives the default.
    if (text.isEmpty() || !date.isValid())
        return value;
    return platform::encodeDate(date.year(), date.month(), date.day());
}

void TStorage::WriteDate(const QString& key, double value)
{
    int year = 0, month = 0, day = 0;
    // The fraction of the day number is dropped by the encoding, so only the date survives.
    platform::decodeDate(value, year, month, day);
    WriteString(key, QDate(year, month, day).toString(qtDateFormat()));
}

void TStorage::ReadStringList(const QString& key, QStringList& value) const
{
    const IniFile* file = usableFile();
    if (!file)
        return;
    // The count under the key decides how many items are read, capped at kMaxListItems. If the
    // count is 3 but only items "0" and "2" are stored, the middle item comes back empty. Items
    // past the count are ignored.
    const int count = std::min(ReadInteger(key, 0), kMaxListItems);
    const QHash<QString, QString> stored = file->readSection(listSection(key));
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(stored.value(QString::number(i)));
    // With no usable file, the caller's list is left untouched.
    value = items;
}

void TStorage::WriteStringList(const QString& key, const QStringList& value)
{
    IniFile* file = usableFile();
    if (!file)
        return;
    // Count, erased section and items reach the disk as one rewrite: with one per item, a
    // few thousand payee rules kept the window from closing for many seconds.
    file->writeList(kMainSection, key, listSection(key), value);
    Flush();
}

void TStorage::DeleteValue(const QString& key)
{
    if (IniFile* file = usableFile()) {
        file->deleteKey(kMainSection, key);
        Flush();
    }
}

bool TStorage::ValueStored(const QString& key) const
{
    const IniFile* file = usableFile();
    return file && file->readString(kMainSection, key).has_value();
}

// Binds to the store's file as it is now; with no usable file, the batch does nothing at all.
TStorageBatch::TStorageBatch(TStorage& store) : m_file(store.usableFile())
{
    if (m_file)
        m_file->beginBatch();
}

TStorageBatch::~TStorageBatch()
{
    // Reached with m_file still set only when Commit was never called, so the held writes are
    // dropped.
    if (m_file)
        m_file->abandonBatch();
}

void TStorageBatch::Commit()
{
    // Clearing m_file first makes a second Commit, and the destructor, do nothing.
    if (IniFile* file = std::exchange(m_file, nullptr))
        file->commitBatch();
}

namespace {

// Filled on first use by AppStorage and emptied by resetSettingsStoresForTests.
std::unique_ptr<TStorage>& appStore()
{
    static std::unique_ptr<TStorage> store;
    return store;
}

std::unique_ptr<TStorage>& companyStore()
{
    static std::unique_ptr<TStorage> store;
    return store;
}

// The folder of a settings file: the base folder when the file already lies there (left
// by an earlier version), else the maker's subfolder, created when missing if asked to.
QString settingsFolder(const QString& baseFolder, const QString& fileName, TMissingFolders missing)
{
    // A file already in the base folder keeps being used there, without checking the subfolder.
    if (QFileInfo::exists(baseFolder + fileName))
        return baseFolder;
    const QString subFolder = QStringLiteral("Valdoria");
    return missing == TMissingFolders::Create ? ForceDataFolder(subFolder, {}, baseFolder)
                                              : DataFolder(subFolder, baseFolder);
}

}  // namespace

TStorage& AppStorage()
{
    if (!appStore())
        appStore() = std::make_unique<TStorage>();
    return *appStore();
}

TStorage& CompanyStorage()
{
    if (!companyStore())
        companyStore() = std::make_unique<TStorage>();
    return *companyStore();
}

void InitSettingsFiles(const QString& ProjectName, TMissingFolders missing)
{
    // Each file picks its folder on its own, so the application's file may stay in the base folder
    // while the company file goes to the subfolder.
    const QString base = IncludeTrailingPathDelimiter(GetSpecialFolder(CSIDL_APPDATA));
    const QString appFile = ProjectName + QStringLiteral(".ini");
    const QString companyFile = QStringLiteral("valdoria.ini");
    const QString appFolder = settingsFolder(base, appFile, missing);
    const QString companyFolder = settingsFolder(base, companyFile, missing);
    AppStorage().AssignFile(appFolder + appFile);
    CompanyStorage().AssignFile(companyFolder + companyFile);
}

void resetSettingsStoresForTests()
{
    // Destroying the stores closes their files; the next AppStorage or CompanyStorage call creates
    // unbound ones.
    appStore().reset();
    companyStore().reset();
}

namespace {

// Registers the reset with the process-state reset at static initialisation.
const platform::ProcessStateReset kStateReset(resetSettingsStoresForTests);

}  // namespace
