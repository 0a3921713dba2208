#pragma once

// Shared set-up of the QIF tests: a clean model and date helper, US regional settings, a
// fixed clock (no record may take its day as a date), a recorder of all five callbacks, a
// reading of a statement's text as the window reads a file, and a dump of what the reader
// made, with the fields QIF carries beyond the common dump.

#include "statement_dump.h"

#include "fakes/fake_clock.h"
#include "support/qstring_printer.h"
#include "formats/qif_parser.h"
#include "formats/qif_targets.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"
#include "support/statement_road.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

class TParsedCategory;

namespace qiftest {

// 14 March 2024, 09:30: the "today" of every QIF test.
double fixedNow();

// Records the load, item, category and memorized callbacks in order and owns what it gets.
class QifRecorder : public statementdump::CallbackRecorder {
public:
    QifRecorder();
    ~QifRecorder();

    TImportCategoryItemCallback category;
    TImportMemorizedItemCallback memorized;

    const std::vector<TParsedCategory*>& categories() const { return m_categories; }
    const std::vector<TParsedTransaction*>& memorizedItems() const { return m_memorized; }
    // The callbacks in order (runs of reading progress folded), then the categories.
    QString dump() const;

private:
    std::vector<TParsedCategory*> m_categories;
    std::vector<TParsedTransaction*> m_memorized;
};

// The recorder's five callbacks, the date order and the currency as the arguments of a read.
statementroad::ReaderArguments readerArguments(const QifRecorder& recorder, const QString& dateFormat = QString(),
                                               const QString& currency = QString());

// Every registered account with its transactions (QIF fields and split parts included),
// then the securities.
QString dumpQifModel();
QString dumpQifTransaction(const TParsedTransaction& t);

class QifTest : public testing::Test {
protected:
    QifTest();

    // Reads the text as the window reads a file "/some/folder/statement.qif" that holds it,
    // with every callback of the recorder.
    static int read(const QString& text, QifRecorder& recorder, const QString& dateFormat = QString());
    // The same for a file of these lines, one after another.
    static int read(const QStringList& lines, QifRecorder& recorder, const QString& dateFormat = QString());
    // Reads the list with ParseStrings, which rewrites "^rest" in it as two lines.
    static int readList(QStringList& lines, QifRecorder& recorder);
    static QStringList linesOf(const QString& text);

    platform::ScopedRegionalSettings m_regional;
    fakes::FakeClock m_clock;
    platform::ScopedClock m_clockGuard;
};

}  // namespace qiftest
