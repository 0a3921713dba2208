// Office Open XML workbooks: a zip archive whose parts are XML. The parts read are the
// package relationships (where the workbook part is), the workbook (its sheets, the active
// tab, the 1904 date system), the workbook relationships (which part holds which sheet), the
// styles (each cell style's number format), the shared strings and the sheet itself.
//
// Tolerated: parts without the optional ones (no styles, no shared strings, no package
// relationships: the usual part names are assumed), cells without a reference (they follow
// the previous one), rich text runs (their texts are joined; phonetic runs are left out),
// absolute and relative relationship targets. Element names are matched without their
// namespace prefix, since writers differ in the prefixes they use.

#include "platform/path_parts.h"
#include "services/workbook_number_format.h"
#include "services/workbook_reader.h"
#include "services/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace {

// No XML part of a statement workbook comes near this; a larger one is refused unread.
constexpr qint64 kMaxPartSize = 512LL * 1024 * 1024;

class XlsxPackage {
public:
    explicit XlsxPackage(const QByteArray& bytes) : m_stream(bytes) { m_archive.OpenArchive(&m_stream); }

    // The part's bytes; empty when the package has no such part.
    QByteArray part(const QString& name)
    {
        TZipEntries* entries = m_archive.ZipEntries();
        if (!entries || !entries->Exists(name))
            return {};
        const qint64 size = entries->GetUncompressedSize(name);
        if (size > kMaxPartSize)
            throw EWorkbookError(QStringLiteral("The workbook is too large to convert."));
        std::unique_ptr<TStream> data = m_archive.OpenFile(name);
        QByteArray bytes(size, Qt::Uninitialized);
        if (size > 0)
            data->ReadBuffer(bytes.data(), size);
        return bytes;
    }

private:
    TBytesStream m_stream;
    TZipArchive m_archive;
};

// An optional part that is missing reads as empty bytes, which is no damage; anything else
// that does not parse to its end is.
void failOnXmlError(const QXmlStreamReader& xml, const QString& partName)
{
    const bool missingPart = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && xml.characterOffset() == 0;
    if (xml.hasError() && !missingPart)
        throw EWorkbookError(QStringLiteral("Damaged workbook part %1: %2").arg(partName, xml.errorString()));
}

bool isStart(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return xml.isStartElement() && xml.name() == name;
}

// An attribute found by its local name, whatever its namespace ("r:id").
QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// A relationship target is relative to the folder of the part that names it, or absolute.
QString resolveTarget(const QString& baseFolder, const QString& target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + u'/' + target);
}

// The folder of a part without its closing "/"; a part at the root has none ("" for
// "/workbook.xml" as for "workbook.xml").
QString folderOf(const QString& partName)
{
    QString folder = platform::folderOf(partName);
    folder.chop(1);
    return folder;
}

QString inFolder(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + u'/' + name;
}

// Relationship Id -> target part, from a ".rels" part.
QHash<QString, QString> readRelationships(const QByteArray& bytes, const QString& baseFolder, const QString& name)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, QLatin1StringView("Relationship")) &&
            attribute(xml, QLatin1StringView("TargetMode")) != u"External")
            targets.insert(attribute(xml, QLatin1StringView("Id")),
                           resolveTarget(baseFolder, attribute(xml, QLatin1StringView("Target"))));
    }
    failOnXmlError(xml, name);
    return targets;
}

// The text of an <si> or <is> element: its <t> texts, rich runs joined, phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element)
            break;
        if (isStart(xml, QLatin1StringView("rPh")))
            xml.skipCurrentElement();
        else if (isStart(xml, QLatin1StringView("t")))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return text;
}

QStringList readSharedStrings(const QByteArray& bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, QLatin1StringView("si")))
            strings << readStringItem(xml);
    }
    failOnXmlError(xml, QStringLiteral("sharedStrings"));
    return strings;
}

// The number format code of every cell style, in style order.
QStringList readCellFormats(const QByteArray& bytes)
{
    QHash<int, QString> custom;
    QList<int> styleFormats;
    bool inCellXfs = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, QLatin1StringView("numFmt")))
            custom.insert(attribute(xml, QLatin1StringView("numFmtId")).toInt(),
                          attribute(xml, QLatin1StringView("formatCode")));
        else if (isStart(xml, QLatin1StringView("cellXfs")))
            inCellXfs = true;
        else if (xml.isEndElement() && xml.name() == QLatin1StringView("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && isStart(xml, QLatin1StringView("xf")))
            styleFormats << attribute(xml, QLatin1StringView("numFmtId")).toInt();
    }
    failOnXmlError(xml, QStringLiteral("styles"));
    QStringList codes;
    for (int id : styleFormats)
        codes << custom.value(id, BuiltInFormatCode(id));
    return codes;
}

struct WorkbookInfo {
    QString sheetPart;
    bool date1904 = false;
};

WorkbookInfo readWorkbook(XlsxPackage& package, const QString& workbookPart)
{
    QStringList sheetIds;
    int activeTab = 0;
    WorkbookInfo info;
    QXmlStreamReader xml(package.part(workbookPart));
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, QLatin1StringView("workbookPr"))) {
            const QString v = attribute(xml, QLatin1StringView("date1904"));
            info.date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (isStart(xml, QLatin1StringView("workbookView"))) {
            activeTab = attribute(xml, QLatin1StringView("activeTab")).toInt();
        } else if (isStart(xml, QLatin1StringView("sheet"))) {
            sheetIds << attribute(xml, QLatin1StringView("id"));
        }
    }
    failOnXmlError(xml, workbookPart);
    const QString folder = folderOf(workbookPart);
    const QHash<QString, QString> targets =
        readRelationships(package.part(inFolder(folder, QStringLiteral("_rels/") + platform::fileNameOf(workbookPart) +
                                                            QStringLiteral(".rels"))),
                          folder, QStringLiteral("workbook relationships"));
    if (!sheetIds.isEmpty())
        info.sheetPart = targets.value(sheetIds.at(activeTab >= 0 && activeTab < sheetIds.size() ? activeTab : 0));
    if (info.sheetPart.isEmpty())
        info.sheetPart = inFolder(folder, QStringLiteral("worksheets/sheet1.xml"));
    return info;
}

QString findWorkbookPart(XlsxPackage& package)
{
    QXmlStreamReader xml(package.part(QStringLiteral("_rels/.rels")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStart(xml, QLatin1StringView("Relationship")) &&
            attribute(xml, QLatin1StringView("Type")).endsWith(QLatin1StringView("/officeDocument")))
            return resolveTarget(QString(), attribute(xml, QLatin1StringView("Target")));
    }
    return QStringLiteral("xl/workbook.xml");
}

// "BC12" -> column 54 (from 0); -1 without letters.
qint64 columnOf(const QString& reference)
{
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && i < 4 && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// A row's number ("12" -> index 11), or the row after the previous one when it has none.
// Numbers from the file can be anything: the index is kept between -1 and one past the
// largest row a sheet has, so counting on never overflows and the row builder leaves such
// rows out.
qint64 rowIndexOf(const QString& r, qint64 previous)
{
    constexpr qint64 kPastLastRow = 1048576;
    if (r.isEmpty())
        return qMin(previous + 1, kPastLastRow);
    bool ok = false;
    const qint64 number = r.toLongLong(&ok);
    if (!ok || number < 1)
        return -1;
    return qMin(number - 1, kPastLastRow);
}

class SheetReader {
public:
    SheetReader(const QStringList& strings, const QStringList& formats, bool date1904)
        : m_strings(strings), m_formats(formats), m_date1904(date1904)
    {
    }
    // The shared strings and the formats must outlive the reader.
    SheetReader(QStringList&& strings, const QStringList& formats, bool date1904) = delete;
    SheetReader(const QStringList& strings, QStringList&& formats, bool date1904) = delete;

    TWorkbookRows read(const QByteArray& bytes, const QString& partName)
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (isStart(xml, QLatin1StringView("row"))) {
                m_row = rowIndexOf(attribute(xml, QLatin1StringView("r")), m_row);
                m_column = -1;
            } else if (isStart(xml, QLatin1StringView("c"))) {
                readCell(xml);
            }
        }
        failOnXmlError(xml, partName);
        return m_rows.take();
    }

private:
    void readCell(QXmlStreamReader& xml)
    {
        const QString reference = attribute(xml, QLatin1StringView("r"));
        const qint64 column = columnOf(reference);
        m_column = column < 0 ? m_column + 1 : column;
        const QString type = attribute(xml, QLatin1StringView("t"));
        const int style = attribute(xml, QLatin1StringView("s")).toInt();
        QString value;
        bool inlineText = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1StringView("c"))
                break;
            if (isStart(xml, QLatin1StringView("v"))) {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (isStart(xml, QLatin1StringView("is"))) {
                value = readStringItem(xml);
                inlineText = true;
            } else if (xml.isStartElement()) {
                xml.skipCurrentElement();  // the formula and extensions
            }
        }
        m_rows.setCell(m_row, m_column, inlineText ? value : cellText(type, style, value));
    }

    QString cellText(const QString& type, int style, const QString& value) const
    {
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.trimmed().toLongLong(&ok);
            return ok && index >= 0 && index < m_strings.size() ? m_strings.at(index) : QString();
        }
        if (type == u"b")
            return value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        const QString code = style >= 0 && style < m_formats.size() ? m_formats.at(style) : QStringLiteral("General");
        if (type == u"d")
            return isoDateText(value, code);
        if (type == u"str" || type == u"e" || type == u"inlineStr")
            return value;
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        return ok ? FormatWorkbookNumber(number, code, m_date1904) : value;
    }

    // A cell stored as an ISO 8601 date text, shown in its date format when it has one.
    static QString isoDateText(const QString& value, const QString& code)
    {
        QDateTime when = QDateTime::fromString(value, Qt::ISODate);
        if (!when.isValid())
            when = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
        if (!when.isValid() || !IsDateFormatCode(code))
            return value;
        const double day = QDate(1899, 12, 30).daysTo(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
        return FormatWorkbookDate(day, code);
    }

    const QStringList& m_strings;
    const QStringList& m_formats;
    const bool m_date1904;
    TWorkbookRowBuilder m_rows;
    qint64 m_row = -1;
    qint64 m_column = -1;
};

}  // namespace

TWorkbookRows ReadXlsxSheet(const QByteArray& bytes)
{
    XlsxPackage package(bytes);
    const QString workbookPart = findWorkbookPart(package);
    const WorkbookInfo info = readWorkbook(package, workbookPart);
    const QString folder = folderOf(workbookPart);
    const QStringList strings = readSharedStrings(package.part(inFolder(folder, QStringLiteral("sharedStrings.xml"))));
    const QStringList formats = readCellFormats(package.part(inFolder(folder, QStringLiteral("styles.xml"))));
    const QByteArray sheet = package.part(info.sheetPart);
    if (sheet.isEmpty())
        throw EWorkbookError(QStringLiteral("The workbook has no sheet %1").arg(info.sheetPart));
    return SheetReader(strings, formats, info.date1904).read(sheet, info.sheetPart);
}
