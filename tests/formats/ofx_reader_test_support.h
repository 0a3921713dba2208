#pragma once

// Shared set-up of the OFX reader tests: a clean model, US regional settings, and a helper
// that reads lines of a statement as the window reads a file.

#include "statement_dump.h"

#include "formats/ofx_parser.h"
#include "model/parsed_account.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"
#include "support/statement_road.h"

#include <gtest/gtest.h>

#include <QStringList>

class OfxReaderTest : public testing::Test {
protected:
    OfxReaderTest() : m_regional(platform::RegionalSettings::forLocaleName(QStringLiteral("en-US")))
    {
        platform::resetProcessState();
    }

    // Reads the lines as the window reads a file "/some/folder/statement.ofx" that holds them,
    // one after another; the recorder keeps the transactions.
    static int read(const QStringList& lines, statementdump::CallbackRecorder& recorder)
    {
        return read(lines, recorder.load, recorder.item);
    }
    static int read(const QStringList& lines, const TLoadCallback& load, const TImportItemCallback& item)
    {
        return statementroad::readBytes(lines.join(QLatin1Char('\n')).toUtf8(),
                                        QStringLiteral("/some/folder/statement.ofx"), {load, item});
    }

    // SGML lines of one bank statement around the given transaction lines.
    static QStringList bankStatement(const QStringList& body)
    {
        QStringList lines{QStringLiteral("<OFX>"), QStringLiteral("<BANKMSGSRSV1><STMTTRNRS><STMTRS>"),
                          QStringLiteral("<BANKACCTFROM><ACCTID>123</BANKACCTFROM><BANKTRANLIST>")};
        lines << body;
        lines << QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>") << QStringLiteral("</OFX>");
        return lines;
    }

private:
    platform::ScopedRegionalSettings m_regional;
};
