// Whether a profile fits an export: the columns it maps. What the refusal says about the
// titles an export lacks is in tests/ui/quiet_texts_test.cpp.
#include "csv_test_support.h"

#include "formats/csv_profile_fit.h"
#include "support/case_printer.h"

namespace {

using csvtest::profileOf;

// Profiles that map nothing are told from those that map a column, however little.
struct MappedCase {
    const char* profile;
    const char* keys;  // the mapped columns' keys, in order
};

void PrintTo(const MappedCase& c, std::ostream* os)
{
    caseprint::fields(os, c.profile, c.keys);
}

class MappedColumnsOf : public CsvTest, public testing::WithParamInterface<MappedCase> {};

TEST_P(MappedColumnsOf, AreTheTitledFieldsInKeyOrder)
{
    QStringList keys;
    for (const TCSVMappedColumn& column : MappedColumns(profileOf(GetParam().profile)))
        keys.append(column.Key);
    EXPECT_EQ(keys.join(QLatin1Char(',')), QString::fromUtf8(GetParam().keys));
}

INSTANTIATE_TEST_SUITE_P(Profiles, MappedColumnsOf,
                         testing::Values(MappedCase{"", ""}, MappedCase{"Hello, this is not a profile\nat all", ""},
                                         MappedCase{"HASHEADER=1\nSTARTLINE=3\nFIELDSEPARATOR=;", ""},
                                         // Output account values name no column.
                                         MappedCase{"OUTPUTACCOUNTID=0042\nOUTPUTACCOUNTOFXTYPE=SAVINGS", ""},
                                         MappedCase{"DATE=", ""}, MappedCase{"NOTES=Notiz", "NOTES"},
                                         MappedCase{"payee=Name\nAMOUNT=Betrag\ndate=Tag", "DATE,AMOUNT,NAME"}));

}  // namespace
