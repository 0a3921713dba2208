// Linked into every test program: each parameterised test there shows its case as readable
// text. GoogleTest shows a case it cannot print as a dump of its bytes, pointers included, and
// the test's name then carries raw bytes and changes from build to build.
#include <gtest/gtest.h>

#include <string>

namespace {

// One name per program: ParameterisedCasesOfFormats, ParameterisedCasesOfUi and so on.
#define BRENMOOR_CASES_SUITE_OF(program) ParameterisedCasesOf##program
#define BRENMOOR_CASES_SUITE(program) BRENMOOR_CASES_SUITE_OF(program)

TEST(BRENMOOR_CASES_SUITE(BRENMOOR_TEST_PROGRAM), PrintAsOneLineOfText)
{
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!test.value_param())
                continue;
            const std::string shown = test.value_param();
            EXPECT_EQ(shown.find("-byte object <"), std::string::npos)
                << suite.name() << '.' << test.name()
                << ": its case struct needs a PrintTo (see tests/support/case_printer.h)";
            EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos) << suite.name() << '.' << test.name();
        }
    }
}

}  // namespace
