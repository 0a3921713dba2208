#pragma once

// Small workbooks made by real writers for the workbook tests: Python's openpyxl for
// ".xlsx", xlwt for ".xls", and a package put together by hand for the XML corners that
// openpyxl never writes (inline strings, the 1904 date system, absolute part targets, a
// second sheet that is the active one).

#include "zip_test_support.h"

namespace workbookfixtures {

// A statement in IIF layout: titles, a date, an amount with thousands, a whole number,
// a percentage and a blank cell in the middle of a row.
inline QString makeIifLayoutXlsx(const ziptest::Workspace& ws, const QString& name)
{
    return ws.python(name, QStringLiteral(
        "import sys, datetime, openpyxl\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "ws.append(['!TRNS', 'TRNSTYPE', 'DATE', 'ACCNT', 'AMOUNT', 'MEMO'])\n"
        "ws.append(['TRNS', 'CHECK', datetime.datetime(2024, 1, 15), 'Checking', -1234.5, 'Rent, January'])\n"
        "ws['C2'].number_format = 'mm/dd/yyyy'\n"
        "ws['E2'].number_format = '#,##0.00'\n"
        "ws.append(['SPL', 'CHECK', datetime.datetime(2024, 1, 15, 18, 30), 'Rent', 1234.5, None, 0.075])\n"
        "ws['C3'].number_format = 'yyyy-mm-dd h:mm AM/PM'\n"
        "ws['G3'].number_format = '0.0%'\n"
        "ws.append(['ENDTRNS'])\n"
        "ws.append([])\n"
        "ws.append(['note', 42, 0.1 + 0.2, True])\n"
        "wb.save(sys.argv[1])\n"));
}

inline QString expectedIifLayoutText()
{
    return QStringLiteral(
        "!TRNS\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tMEMO\r\n"
        "TRNS\tCHECK\t01/15/2024\tChecking\t-1,234.50\tRent, January\r\n"
        "SPL\tCHECK\t2024-01-15 6:30 PM\tRent\t1234.5\t\t7.5%\r\n"
        "ENDTRNS\r\n"
        "\r\n"
        "note\t42\t0.3\tTRUE\r\n");
}

// A package written part by part: inline and rich shared strings, the 1904 date system,
// targets given as absolute part names, and the second of two sheets active.
inline QString makeHandMadeXlsx(const ziptest::Workspace& ws, const QString& name)
{
    return ws.python(name, QStringLiteral(
        "import sys, zipfile\n"
        "parts = {\n"
        " '[Content_Types].xml': '<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>',\n"
        " '_rels/.rels': '<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>',\n"
        " 'xl/workbook.xml': '<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:workbookPr date1904=\"1\"/>"
        "<x:bookViews><x:workbookView activeTab=\"1\"/></x:bookViews><x:sheets>"
        "<x:sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/><x:sheet name=\"Data\" sheetId=\"2\" r:id=\"rId2\"/></x:sheets></x:workbook>',\n"
        " 'xl/_rels/workbook.xml.rels': '<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"ws\" Target=\"/xl/worksheets/other.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"ws\" Target=\"worksheets/data.xml\"/></Relationships>',\n"
        " 'xl/styles.xml': '<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"d-mmm-yyyy\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"4\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"2\"/></cellXfs></styleSheet>',\n"
        " 'xl/sharedStrings.xml': '<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Payee</t></si><si><r><t>Caf</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">\\u00e9 Bleu</t></r>"
        "<rPh><t>ignored</t></rPh></si></sst>',\n"
        " 'xl/worksheets/other.xml': '<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>',\n"
        " 'xl/worksheets/data.xml': '<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>Tab\\there</t></is></c></row>"
        "<row r=\"3\"><c t=\"s\"><v>1</v></c><c s=\"1\"><v>43466</v></c><c s=\"2\"><f>1+1</f><v>-7.006</v></c>"
        "<c t=\"str\"><v>say \"hi\"</v></c><c t=\"e\"><v>#DIV/0!</v></c></row></sheetData></worksheet>',\n"
        "}\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for name, text in parts.items():\n"
        "        z.writestr(name, text.encode('utf-8'))\n"));
}

// 43466 in the 1904 system is 2 Jan 2023.
inline QString expectedHandMadeText()
{
    return QString::fromUtf8(
        "Payee\t\t\"Tab\there\"\r\n"
        "\r\n"
        "Café Bleu\t2-Jan-2023\t-7.01\t\"say \"\"hi\"\"\"\t#DIV/0!\r\n");
}

// The binary workbook of the same statement as makeIifLayoutXlsx, as xlwt writes it.
inline QString makeIifLayoutXls(const ziptest::Workspace& ws, const QString& name)
{
    return ws.python(name, QStringLiteral(
        "import sys, datetime, xlwt\n"
        "wb = xlwt.Workbook()\n"
        "ws = wb.add_sheet('Sheet1')\n"
        "date = xlwt.easyxf(num_format_str='M/D/YY')\n"
        "rows = [['!TRNS', 'TRNSTYPE', 'DATE', 'ACCNT', 'AMOUNT', 'MEMO'],\n"
        "        ['TRNS', 'CHECK', datetime.date(2024, 1, 15), 'Checking', -1234.5, 'Rent, January'],\n"
        "        ['SPL', 'CHECK', datetime.date(2024, 1, 15), 'Rent', 1234.5, '', 7],\n"
        "        ['ENDTRNS']]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, value in enumerate(row):\n"
        "        if isinstance(value, datetime.date):\n"
        "            ws.write(r, c, value, date)\n"
        "        elif value != '':\n"
        "            ws.write(r, c, value)\n"
        "wb.add_sheet('Second').write(0, 0, 'wrong sheet')\n"
        "wb.save(sys.argv[1])\n"));
}

inline QString expectedIifLayoutXlsText()
{
    return QStringLiteral(
        "!TRNS\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tMEMO\r\n"
        "TRNS\tCHECK\t1/15/2024\tChecking\t-1234.5\tRent, January\r\n"
        "SPL\tCHECK\t1/15/2024\tRent\t1234.5\t\t7\r\n"
        "ENDTRNS\r\n");
}

}  // namespace workbookfixtures
