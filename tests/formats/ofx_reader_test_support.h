#pragma once

// Shared set-up of the OFX reader tests: a clean model, US regional settings, and helpers
// that read text or a fixture and dump the result.

#include "statement_dump.h"

#include "formats/ofx_parser.h"
#include "model/parsed_account.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <gtest/gtest.h>

#include <QStringList>

class OfxReaderTest : public testing::Test {
protected:
    OfxReaderTest() : m_regional(platform::RegionalSettings::forLocaleName(QStringLiteral("en-US")))
    {
        platform::resetProcessState();
    }

    // Reads the lines under the name "statement.ofx"; the recorder keeps the transactions.
    int read(const QStringList& lines, statementdump::CallbackRecorder& recorder)
    {
        return TOFXParser::ParseStrings(lines, QStringLiteral("/some/folder/statement.ofx"), recorder.load,
                                        recorder.item);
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
