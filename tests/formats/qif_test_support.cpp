/*
 * Test support for feeding QIF text to the statement reader and turning what it reports into
 * comparable text. QifRecorder installs callbacks that keep each reported category and memorized
 * transaction, deletes them on destruction, and dumps them after its folded event log. The QifTest
 * fixture pins the region to en-US and the clock to a fixed instant, then resets process state,
 * before any read runs. The read overloads go through statementroad::readBytes with the recorder's
 * callbacks, while readList calls TQIFParser::ParseStrings directly. dumpQifModel renders the
 * global account registry and, if one exists, the securities registry.
 */
#include "qif_test_support.h"

#include "model/parsed_category.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "platform/process_state.h"

namespace qiftest {
namespace {

using statementdump::addNumber;
using statementdump::addText;

// The QIF fields the common dump leaves out, on one line under the transaction.
QString qifFields(const TParsedTransaction& t)
{
    QStringList f;
    addText(f, "rawdate", t.RawDate());
    addText(f, "category", t.RawCategory());
    addText(f, "cleared", t.Cleared());
    addText(f, "address", t.Address());
    addText(f, "reimbursed", t.Reimbursed());
    addNumber(f, "transferred", t.AmountTransferred());
    if (t.SplitPart())
        f << QStringLiteral("splitpart splitamount=%1").arg(t.SplitAmount(), 0, 'g', 15);
    if (t.SplitParent())
        f << QStringLiteral("parts=%1").arg(t.Split().size());
    // Returns an empty string when no field was added, so a plain transaction adds no extra line
    // to its dump.
    return f.isEmpty() ? QString() : QStringLiteral("    qif ") + f.join(QStringLiteral(" | ")) + QLatin1Char('\n');
}

}  // namespace

double fixedNow()
{
    // The fixed clock is 2024-03-14 at 09:30.
    return platform::encodeDate(2024, 3, 14) + 9.5 / 24;
}

QifRecorder::QifRecorder()
{
    // The callbacks capture this, so the recorder must outlive every read it is passed to.
    category = [this](TParsedCategory* c) {
        m_categories.push_back(c);
        note(QStringLiteral("category row %1").arg(c->Row()));
    };
    memorized = [this](TParsedTransaction* t) {
        m_memorized.push_back(t);
        note(QStringLiteral("memorized row %1").arg(t->Row()));
    };
}

// The recorder owns the categories and memorized transactions it was given.
QifRecorder::~QifRecorder()
{
    for (TParsedCategory* c : m_categories)
        delete c;
    for (TParsedTransaction* t : m_memorized)
        delete t;
}

QString QifRecorder::dump() const
{
    // Category lines come after the folded events, and the result always ends in a newline.
    QStringList out = foldedEvents(statementdump::ProgressFolding::EveryRun);
    for (const TParsedCategory* c : m_categories) {
        QStringList f{QStringLiteral("category row=%1").arg(c->Row())};
        addText(f, "name", c->Name());
        addText(f, "type", c->CategoryType());
        addText(f, "description", c->Description());
        addNumber(f, "budget", c->Budget());
        if (c->Tax())
            f << QStringLiteral("tax");
        addText(f, "schedule", c->TaxSchedule());
        out << f.join(QStringLiteral(" | "));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString dumpQifTransaction(const TParsedTransaction& t)
{
    return statementdump::dumpTransaction(t) + qifFields(t);
}

QString dumpQifModel()
{
    QString out;
    for (const TParsedAccount* a : AccountRegistry()) {
        QString account = statementdump::dumpAccount(*a);
        // Only the account's first line is kept; if the dump has no newline, indexOf gives -1 and
        // nothing is kept.
        out += account.left(account.indexOf(QLatin1Char('\n')) + 1);
        for (const TParsedTransaction* t : a->Transactions())
            out += dumpQifTransaction(*t);
    }
    if (TSecuritiesRegistry* registry = ExistingSecuritiesRegistry()) {
        for (int i = 0; i < registry->Count(); ++i) {
            const TSecurity* s = registry->At(i);
            out += QStringLiteral("security %1 | id=%2 | name=%3 | ticker=%4 | type=%5\n")
                       .arg(registry->KeyAt(i), s->ID, s->Name, s->Ticker, s->TypeID);
        }
    }
    return out;
}

QifTest::QifTest()
    : m_regional(platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"))),
      m_clock(fixedNow()),
      m_clockGuard(m_clock)
{
    // The reset runs after the locale and clock are in place, so state rebuilt afterwards sees
    // them.
    platform::resetProcessState();
}

statementroad::ReaderArguments readerArguments(const QifRecorder& recorder, const QString& dateFormat,
                                               const QString& currency)
{
    statementroad::ReaderArguments arguments(recorder.load, recorder.item);
    arguments.category = recorder.category;
    arguments.memorized = recorder.memorized;
    arguments.dateFormat = dateFormat;
    arguments.currency = currency;
    return arguments;
}

int QifTest::read(const QString& text, QifRecorder& recorder, const QString& dateFormat)
{
    // The text is sent as UTF-8 under a fixed path, and the result is the reader's own return
    // value.
    return statementroad::readBytes(text.toUtf8(), QStringLiteral("/some/folder/statement.qif"),
                                    readerArguments(recorder, dateFormat));
}

int QifTest::read(const QStringList& lines, QifRecorder& recorder, const QString& dateFormat)
{
    return read(lines.join(QLatin1Char('\n')), recorder, dateFormat);
}

int QifTest::readList(QStringList& lines, QifRecorder& recorder)
{
    // This skips readBytes and its date format and currency, passing empty values instead; lines
    // is non-const and goes straight to the parser.
    return TQIFParser::ParseStrings(lines, QStringLiteral("/some/folder/statement.qif"), recorder.load, recorder.item,
                                    recorder.category, recorder.memorized, {}, QString(), QString());
}

QStringList QifTest::linesOf(const QString& text)
{
    // A trailing newline yields a final empty element.
    return text.split(QLatin1Char('\n'));
}

}  // namespace qiftest
