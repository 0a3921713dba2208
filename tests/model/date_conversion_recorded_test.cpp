// Date reading held against a recorded run, tests/data/dates/conversion_run.expected: a long
// run of conversions under changing settings (date_conversion_runs.h) over the texts the file
// lists, fixture cells and random texts alike. For every step where something was found the
// file holds what the conversion gave (result, the date to the bit, the order it proved),
// what IsDate said and proved where order and year are left to the helper, and the month
// LocateMonth found; every other step must find nothing. For every text it holds what
// MonthToEnglish made of it when that differs from the text.
//
// The file records date reading as it stood when it was made, so that a change meant only to
// make it faster shows every conversion it altered. After a change of date reading that is
// meant (or of the run, or to take in the texts of new fixtures), rewrite it with
//     UPDATE_GOLDEN=1 ctest --test-dir build/asan -R DateConversionRecorded
// and review the diff: each changed step line is a conversion that now reads otherwise.
#include "date_conversion_runs.h"

#include "support/case_printer.h"
#include "support/test_environment.h"
#include "support/whole_files.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const char* const kRecordPath = "dates/conversion_run.expected";
const unsigned kSeed = 424242;
const int kSteps = 30000;
const int kRandomTexts = 6000;

// Reads back a text written by caseprint::quoted: \" \\ \n \r \t, \xNN and \uXXXX escapes.
// from points at the opening quote and is left after the closing one.
std::optional<QString> unquoted(const QString& line, qsizetype& from)
{
    if (from >= line.size() || line[from] != u'"')
        return std::nullopt;
    QString text;
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            from = i + 1;
            return text;
        }
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (++i >= line.size())
            return std::nullopt;
        const QChar kind = line[i];
        const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 0;
        if (digits > 0) {
            bool ok = false;
            const uint code = line.mid(i + 1, digits).toUInt(&ok, 16);
            if (!ok || i + digits >= line.size())
                return std::nullopt;
            text += QChar(char16_t(code));
            i += digits;
            continue;
        }
        const QString plain = QStringLiteral("\"\\nrt");
        const QString meant = QStringLiteral("\"\\\n\r\t");
        const qsizetype at = plain.indexOf(kind);
        if (at < 0)
            return std::nullopt;
        text += meant[at];
    }
    return std::nullopt;
}

QString quoted(const QString& text)
{
    return QString::fromStdString(caseprint::quoted(QStringView(text)));
}

QString textLine(int index, const QString& text)
{
    QString line = QStringLiteral("text %1 %2").arg(index).arg(quoted(text));
    const QString english = TDateHelper::MonthToEnglish(text);
    if (english != text)
        line += u' ' + quoted(english);
    return line;
}

// An order as the record shows it: "-" for none, quoted unless it is letters and slashes.
QString orderText(const QString& order)
{
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z/]+$"));
    return order.isNull() ? QStringLiteral("-") : kPlain.match(order).hasMatch() ? order : quoted(order);
}

// A date as the record shows it: the day when the date is that day at 13:00 to the bit, as
// every date read carries; else the day number with 17 digits, which read back to the same
// bits.
QString dateText(double date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    platform::decodeDate(date, year, month, day);
    double onePm = 0;
    platform::tryEncodeTime(13, 0, 0, 0, onePm);
    const double same = platform::encodeDate(year, month, day) + onePm;
    if (date != 0 && std::bit_cast<std::uint64_t>(same) == std::bit_cast<std::uint64_t>(date))
        return QString::asprintf("%04d-%02d-%02d", year, month, day);
    return QString::asprintf("%.17g", date);
}

// What date reading finds for one step of the run, as a line of the record; empty when it
// finds nothing at all.
QString stepLine(int number, const dateruns::Step& step, bool& converted, bool& proved)
{
    const dateruns::Outcome out = dateruns::outcomeOf(step, [](const QString& s, double& d, const QString& o, int y) {
        return TDateHelper::ConvertDate(s, d, o, y);
    });
    const int month = TDateHelper::LocateMonth(step.text);
    converted = out.ok;
    proved = !out.confirmed.isNull();
    bool found = out.ok || proved || month != 0 || std::signbit(out.date) || out.date != 0;
    QString line = QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8")
                       .arg(number)
                       .arg(step.textIndex)
                       .arg(step.order.isEmpty() ? QStringLiteral("-") : orderText(step.order))
                       .arg(step.yearToUse)
                       .arg(out.ok ? 1 : 0)
                       .arg(dateText(out.date), orderText(out.confirmed))
                       .arg(month);
    // With order and year left to the helper, IsDate says what a conversion in the current
    // order says, and proves the same.
    if (step.order.isEmpty() && step.yearToUse == 0) {
        TDateHelper::SetConfirmedDateFormat(QString());
        const bool isDate = TDateHelper::IsDate(step.text);
        const QString isDateProved = TDateHelper::ConfirmedDateFormat();
        found = found || isDate || !isDateProved.isNull();
        line += QStringLiteral(" | %1 %2").arg(isDate ? 1 : 0).arg(orderText(isDateProved));
    }
    return found ? line : QString();
}

const char* const kExplanation =
    "# Date reading over a long run under changing settings, recorded by\n"
    "# tests/model/date_conversion_recorded_test.cpp (UPDATE_GOLDEN=1 rewrites this file).\n"
    "# run <seed> <steps>\n"
    "# text <index> <text> [<the text with month names in English, where they differ>]\n"
    "# <step> <text index> <order asked> <year to use> | <converted> <date> <order proved> <LocateMonth>"
    " [| <IsDate> <order proved>]\n"
    "# A date is its day where it is that day at 13:00 to the bit, else its day number with 17 digits.\n"
    "# A step where nothing is found (not converted, date 0, no order proved, no month) has no line.\n";

// The record of the run over texts, made by date reading as it is now.
QString recordOf(const QStringList& texts)
{
    QString record = QString::fromLatin1(kExplanation);
    record += QStringLiteral("run %1 %2\n").arg(kSeed).arg(kSteps);
    for (qsizetype i = 0; i < texts.size(); ++i)
        record += textLine(int(i), texts[i]) + u'\n';
    dateruns::RandomRun run(texts, kSeed);
    int number = 0;
    run.run(kSteps, [&](const dateruns::Step& step) {
        bool converted = false;
        bool proved = false;
        const QString line = stepLine(number++, step, converted, proved);
        if (!line.isEmpty())
            record += line + u'\n';
    });
    return record;
}

// A record read back: the run's texts and, by their first field, the lines of the texts and
// of the steps where something was found.
struct Record {
    unsigned seed = 0;
    int steps = 0;
    QStringList texts;
    QStringList textLines;
    QHash<int, QString> stepLines;
};

std::optional<Record> readRecord(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1 (UPDATE_GOLDEN=1 writes it)").arg(path);
        return std::nullopt;
    }
    Record record;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ');
        if (fields[0] == u"run" && fields.size() == 3) {
            record.seed = fields[1].toUInt();
            record.steps = fields[2].toInt();
        } else if (fields[0] == u"text" && fields.size() >= 3) {
            qsizetype at = fields[0].size() + fields[1].size() + 2;
            const std::optional<QString> text = unquoted(line, at);
            if (!text || fields[1].toInt() != record.texts.size()) {
                error = QStringLiteral("unreadable text line: ") + line;
                return std::nullopt;
            }
            record.texts << *text;
            record.textLines << line;
        } else {
            bool ok = false;
            const int number = fields[0].toInt(&ok);
            if (!ok || record.stepLines.contains(number)) {
                error = QStringLiteral("unreadable line: ") + line;
                return std::nullopt;
            }
            record.stepLines.insert(number, line);
        }
    }
    return record;
}

// The settings a step ran under, for the message of a step that reads otherwise now.
std::string settingsText()
{
    int clockYear = 0;
    int month = 0;
    int day = 0;
    platform::decodeDate(platform::clock().now(), clockYear, month, day);
    return QStringLiteral("regional %1 %2, preferred %3, dot %4, current year %5, default year %6, clock year %7")
        .arg(platform::regionalSettings().shortDateFormat, platform::regionalSettings().longMonthNames.value(2))
        .arg(TDateHelper::PreferredDateFormat())
        .arg(TDateHelper::IsDotConsideredAsSeparator())
        .arg(TDateHelper::CurrentYear())
        .arg(TDateHelper::DefaultYear())
        .arg(clockYear)
        .toStdString();
}

TEST(DateConversionRecorded, SameResultsDatesAndOrdersAsRecorded)
{
    const QString path = testenv::dataPath(QString::fromLatin1(kRecordPath));
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(testenv::writeAll(path, recordOf(dateruns::sampleTexts(kRandomTexts)).toUtf8()));
    }
    QString error;
    std::optional<Record> record = readRecord(path, error);
    ASSERT_TRUE(record) << error.toStdString();
    ASSERT_EQ(record->seed, kSeed) << "the run changed: rewrite the record";
    ASSERT_EQ(record->steps, kSteps) << "the run changed: rewrite the record";

    int differences = 0;
    const auto differ = [&](const QString& want, const QString& got, const std::string& where) {
        if (want == got || ++differences > 10)
            return;
        ADD_FAILURE() << where << "\n recorded: " << want.toStdString() << "\n now:      " << got.toStdString();
    };
    for (qsizetype i = 0; i < record->texts.size(); ++i)
        differ(record->textLines[i], textLine(int(i), record->texts[i]), "MonthToEnglish");

    int converted = 0;
    int proved = 0;
    int number = 0;
    dateruns::RandomRun run(record->texts, kSeed);
    run.run(kSteps, [&](const dateruns::Step& step) {
        bool ok = false;
        bool provedOrder = false;
        const QString line = stepLine(number, step, ok, provedOrder);
        converted += ok ? 1 : 0;
        proved += provedOrder ? 1 : 0;
        differ(record->stepLines.take(number), line,
               "step " + std::to_string(number) + ", " + caseprint::quoted(QStringView(step.text)) + ", under " + settingsText());
        ++number;
    });
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(record->stepLines.isEmpty()) << "the record holds steps past the run's end";
    // The run is worth its time only when many texts are dates and many prove an order.
    EXPECT_GT(converted, 3000);
    EXPECT_GT(proved, 400);
}

}  // namespace
