#include "services/storage.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/regional_settings.h"
#include "services/app_helpers.h"
#include "services/ini_file.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kMainSection = QStringLiteral("main");

// A list count is only ever written by the store itself; a count far beyond any real list
// (a damaged or hand-edited file) would otherwise fill memory with empty items.
constexpr int kMaxListItems = 100000;

QString listSection(const QString& key)
{
    return QStringLiteral("main_") + key;
}

// Integers as the profile functions read them: decimal, or hexadecimal after "0x".
bool parseStoredInteger(const QString& text, int& out)
{
    bool ok = false;
    if (text.size() >= 3 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qlonglong v = text.mid(2).toLongLong(&ok, 16);
        if (ok && v >= 0 && v <= 0xFFFFFFFFLL)
            out = static_cast<int>(static_cast<quint32>(v));
        return ok && v >= 0 && v <= 0xFFFFFFFFLL;
    }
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
    Close();
    FIniFileName = aFileName;
    FIni = std::make_unique<IniFile>(aFileName);
    Flush();
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty())
        return QString();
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
    if (!FIni)
        return;
    Close();
    FIni = std::make_unique<IniFile>(FIniFileName);
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    if (!FIni)
        return value;
    return FIni->readString(kMainSection, key).value_or(value);
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    if (!FIni)
        return;
    FIni->writeString(kMainSection, key, value);
    Flush();
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    int out = value;
    if (FIni) {
        const auto text = FIni->readString(kMainSection, key);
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
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), platform::regionalSettings().decimalSeparator);
    WriteString(key, text);
}

double TStorage::ReadDate(const QString& key, double value) const
{
    const QString text = ReadString(key, QString());
    const QDate date = QDate::fromString(text, qtDateFormat());
    if (text.isEmpty() || !date.isValid())
        return value;
    return platform::encodeDate(date.year(), date.month(), date.day());
}

void TStorage::WriteDate(const QString& key, double value)
{
    int year = 0, month = 0, day = 0;
    platform::decodeDate(value, year, month, day);
    WriteString(key, QDate(year, month, day).toString(qtDateFormat()));
}

void TStorage::ReadStringList(const QString& key, QStringList& value) const
{
    if (!FIni)
        return;
    const int count = std::min(ReadInteger(key, 0), kMaxListItems);
    const QHash<QString, QString> stored = FIni->readSection(listSection(key));
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(stored.value(QString::number(i)));
    value = items;
}

void TStorage::WriteStringList(const QString& key, const QStringList& value)
{
    if (!FIni)
        return;
    if (value.isEmpty())
        FIni->deleteKey(kMainSection, key);
    else
        FIni->writeString(kMainSection, key, QString::number(value.size()));
    const QString section = listSection(key);
    if (FIni->sectionHasKeys(section))
        FIni->eraseSection(section);
    for (qsizetype i = 0; i < value.size(); ++i)
        FIni->writeString(section, QString::number(i), value[i]);
    Flush();
}

void TStorage::DeleteValue(const QString& key)
{
    if (!FIni)
        return;
    FIni->deleteKey(kMainSection, key);
    Flush();
}

bool TStorage::ValueStored(const QString& key) const
{
    return FIni && FIni->readString(kMainSection, key).has_value();
}

namespace {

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
// by an earlier version), else the maker's subfolder, created when missing.
QString settingsFolder(const QString& baseFolder, const QString& fileName)
{
    if (QFileInfo::exists(baseFolder + fileName))
        return baseFolder;
    const QString folder = IncludeTrailingPathDelimiter(baseFolder + QStringLiteral("Valdoria"));
    QDir().mkpath(folder);
    return folder;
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

void InitSettingsFiles(const QString& ProjectName)
{
    const QString base = IncludeTrailingPathDelimiter(GetSpecialFolder(CSIDL_APPDATA));
    const QString appFile = ProjectName + QStringLiteral(".ini");
    const QString companyFile = QStringLiteral("valdoria.ini");
    const QString appFolder = settingsFolder(base, appFile);
    const QString companyFolder = settingsFolder(base, companyFile);
    AppStorage().AssignFile(appFolder + appFile);
    CompanyStorage().AssignFile(companyFolder + companyFile);
}

void resetSettingsStoresForTests()
{
    appStore().reset();
    companyStore().reset();
}
