#include "qif_test_support.h"

#include "model/parsed_category.h"
#include "model/parsed_transaction.h"
#include "model/security.h"

namespace qiftest {
namespace {

void addText(QStringList& out, const char* name, const QString& value)
{
    if (!value.isEmpty())
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

void addNumber(QStringList& out, const char* name, double value)
{
    if (value != 0)
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), QString::number(value, 'g', 15));
}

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
    return f.isEmpty() ? QString() : QStringLiteral("    qif ") + f.join(QStringLiteral(" | ")) + QLatin1Char('\n');
}

}  // namespace

double fixedNow()
{
    return platform::encodeDate(2024, 3, 14) + 9.5 / 24;
}

QifRecorder::QifRecorder()
{
    load = [this](int mode, int progress) {
        m_events << QStringLiteral("load %1 %2").arg(mode).arg(progress);
        if (mode != 1)
            return true;
        const int call = m_progressCalls++;
        return stopAtProgressCall < 0 || call < stopAtProgressCall;
    };
    item = [this](TParsedTransaction* t) {
        m_items.push_back(t);
        m_events << QStringLiteral("item row %1").arg(t->Row());
    };
    category = [this](TParsedCategory* c) {
        m_categories.push_back(c);
        m_events << QStringLiteral("category row %1").arg(c->Row());
    };
    memorized = [this](TParsedTransaction* t) {
        m_memorized.push_back(t);
        m_events << QStringLiteral("memorized row %1").arg(t->Row());
    };
}

QifRecorder::~QifRecorder()
{
    for (TParsedTransaction* t : m_items)
        delete t;
    for (TParsedCategory* c : m_categories)
        delete c;
    for (TParsedTransaction* t : m_memorized)
        delete t;
}

QString QifRecorder::dump() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        if (!m_events[i].startsWith(QStringLiteral("load 1 "))) {
            out << m_events[i];
            continue;
        }
        qsizetype j = i;
        while (j + 1 < m_events.size() && m_events[j + 1].startsWith(QStringLiteral("load 1 ")))
            ++j;
        out << QStringLiteral("load 1 x%1, counts %2..%3").arg(j - i + 1).arg(m_events[i].mid(7), m_events[j].mid(7));
        i = j;
    }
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
    resetModelForTests();
    resetQIFSettingsForTests();
    TDateHelper::resetStateForTests();
}

QifTest::~QifTest()
{
    resetModelForTests();
    resetQIFSettingsForTests();
    TDateHelper::resetStateForTests();
}

int QifTest::read(QStringList& lines, QifRecorder& recorder, const QString& dateFormat)
{
    return TQIFParser::ParseStrings(lines, QStringLiteral("/some/folder/statement.qif"), recorder.load,
                                    recorder.item, recorder.category, recorder.memorized, {}, dateFormat,
                                    QString());
}

int QifTest::read(const QString& text, QifRecorder& recorder, const QString& dateFormat)
{
    QStringList lines = linesOf(text);
    return read(lines, recorder, dateFormat);
}

QStringList QifTest::linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

}  // namespace qiftest
