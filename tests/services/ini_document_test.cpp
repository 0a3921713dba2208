// A list's section replaced in one pass must leave the very bytes that erasing the section
// and setting each item in turn leave, whatever the file looked like before.

#include "services/ini_document.h"
#include "support/case_printer.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kSection = QStringLiteral("main_rules");

struct ListCase {
    const char* name;
    const char* before;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// The list written one value at a time, as the store once did.
QByteArray itemByItem(const QByteArray& before, const QStringList& items)
{
    IniDocument document = IniDocument::parse(before);
    if (document.sectionHasKeys(kSection))
        document.removeSection(kSection);
    for (qsizetype i = 0; i < items.size(); ++i)
        document.setValue(kSection, QString::number(i), items[i]);
    return document.toBytes();
}

class ListSectionReplacement : public testing::TestWithParam<ListCase> {};

TEST_P(ListSectionReplacement, MatchesErasingAndSettingEachItem)
{
    const QByteArray before(GetParam().before);
    const QList<QStringList> lists = {
        {},
        {QStringLiteral("ACME*=Acme")},
        {QStringLiteral("a"), QStringLiteral("  padded  "), QStringLiteral("\"quoted\""), QStringLiteral("Café=Zürich"),
         QString()},
    };
    for (const QStringList& items : lists) {
        IniDocument document = IniDocument::parse(before);
        const bool changed = document.replaceListSection(kSection, items);
        const QByteArray want = itemByItem(before, items);
        EXPECT_EQ(document.toBytes(), want) << items.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(changed, want != before || !items.isEmpty()) << items.join(QLatin1Char('|')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ListSectionReplacement,
    testing::Values(ListCase{"EmptyFile", ""},  //
                    ListCase{"NoListYet", "[main]\nk=1\n"},
                    ListCase{"LongerListBetweenSections", "[main]\nrules=3\n[main_rules]\n0=a\n1=b\n2=c\n\n[tail]\nz=1\n"},
                    // A header without keys is not erased; the items go into it.
                    ListCase{"HeaderWithoutKeys", "[main_rules]\n\n[main]\nk=1\n"},
                    ListCase{"HeaderWithOnlyAComment", "[MAIN_RULES]\n; none yet\n[main]\nk=1\n"},
                    // Only the first of two same-named sections is erased; the items then
                    // find their keys in the second.
                    ListCase{"SectionTwice", "[main_rules]\n0=a\n[main]\nk=1\n[main_rules]\n1=old\n7=x\n"},
                    ListCase{"WindowsLinesAndMark", "\xEF\xBB\xBF[main]\r\nk=1\r\n[main_rules]\r\n0=a\r\n"},
                    // Bytes that are not UTF-8 (an old ANSI file) around the list.
                    ListCase{"AnsiBytes", "[main]\nname=Caf\xE9\n[main_rules]\n0=M\xFCller\n[t\xE9]\nx=1\n"}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A value is written quoted when blanks stand at either end or when it is itself wrapped in
// quotes, so that it reads back as it was given; any other value is written as it is.
struct QuotingCase {
    const char* value;
    const char* line;  // as written
};

void PrintTo(const QuotingCase& c, std::ostream* os)
{
    caseprint::fields(os, c.value);
}

class ValueQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(ValueQuoting, KeepsTheValueAsGiven)
{
    IniDocument document = IniDocument::parse(QByteArray());
    const QString value = QString::fromUtf8(GetParam().value);
    document.setValue(QStringLiteral("main"), QStringLiteral("v"), value);
    const QByteArray bytes = document.toBytes();
    EXPECT_TRUE(bytes.contains(QByteArray("\nv=") + GetParam().line + '\n')) << bytes.constData();
    EXPECT_EQ(IniDocument::parse(bytes).value(QStringLiteral("main"), QStringLiteral("v")), value);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueQuoting,
                         testing::Values(QuotingCase{"plain", "plain"},  //
                                         QuotingCase{"a b", "a b"},  // a blank inside needs no quotes
                                         QuotingCase{"ends ", "\"ends \""},  //
                                         QuotingCase{" starts", "\" starts\""},  //
                                         QuotingCase{"\"quoted\"", "\"\"quoted\"\""},  //
                                         QuotingCase{"\"", "\""},  // one quote is no pair
                                         QuotingCase{"", ""}));

}  // namespace
