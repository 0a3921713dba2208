#pragma once

// Common ground of the QFX writer tests: clean writer settings, a fixed clock at
// 15 January 2024 13:00 local time with the offset UTC-5, and "." as decimal separator.

#include "fakes/fake_clock.h"
#include "formats/ofx_writer.h"
#include "formats/ofx_writer_settings.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "platform/clock.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace qfxtest {

inline double januaryFifteenth1pm()
{
    return platform::encodeDate(2024, 1, 15) + 13.0 / 24.0;
}

inline platform::RegionalSettings pointDecimals()
{
    platform::RegionalSettings settings = platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    settings.decimalSeparator = QLatin1Char('.');
    return settings;
}

class WriterTest : public testing::Test {
protected:
    WriterTest() { platform::resetProcessState(); }

    // Selects a QFX target by name through the target list, as the window does.
    static void chooseQFXTarget(const QString& name)
    {
        QStringList targets;
        TOFXWriter::FillQFXVersions(targets);
        TOFXWriter::SetQFXVersion(static_cast<int>(targets.indexOf(name)));
    }

    static void chooseOFXTarget(const QString& name)
    {
        QStringList targets;
        TOFXWriter::FillOFXVersions(targets);
        TOFXWriter::SetOFXVersion(static_cast<int>(targets.indexOf(name)));
    }

    fakes::FakeClock m_clock{januaryFifteenth1pm(), -5 * 60};
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_regional{pointDecimals()};
};

// Owns the accounts a test builds; each account frees the transactions attached to it.
class StatementTest : public WriterTest {
protected:
    TParsedAccount* account(TAccountTypeCode type, const QString& number = {})
    {
        m_accounts.push_back(std::make_unique<TParsedAccount>());
        TParsedAccount* A = m_accounts.back().get();
        A->setAccountType(type);
        A->setAccountID(number);
        return A;
    }

    static TParsedTransaction* transaction(TParsedAccount* A, double amount, const QString& payee,
                                           const QString& reference = {})
    {
        auto* T = new TParsedTransaction(A);
        T->setDate(januaryFifteenth1pm());
        T->setAmount(amount);
        T->setPayee(payee);
        T->setReference(reference);
        return T;
    }

    // One account's statement inside its message set, as the window writes it.
    static QStringList statement(TParsedAccount* A)
    {
        QStringList lines;
        TOFXWriter::AddAccountTypeHeader(lines, A);
        TOFXWriter::AddAccountHeader(lines, A);
        for (TParsedTransaction* T : A->Transactions())
            TOFXWriter::AddTransaction(lines, T);
        TOFXWriter::AddAccountFooter(lines, A);
        TOFXWriter::AddAccountTypeFooter(lines, A);
        return lines;
    }

    // The lines of the one transaction, from <STMTTRN> to </STMTTRN>.
    static QStringList transactionLines(TParsedTransaction* T)
    {
        QStringList lines;
        TOFXWriter::AddTransaction(lines, T);
        return lines;
    }

    // The value of the first element line with the tag, or a null text when there is none.
    static QString value(const QStringList& lines, const QString& tag)
    {
        const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
        for (const QString& line : lines) {
            if (line.startsWith(open))
                return line.mid(open.size());
        }
        return {};
    }

    static bool has(const QStringList& lines, const QString& tag) { return !value(lines, tag).isNull(); }

private:
    std::vector<std::unique_ptr<TParsedAccount>> m_accounts;
};

}  // namespace qfxtest
