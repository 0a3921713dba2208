#include "platform/number_text.h"
#include "support/case_printer.h"
#include "support/run_program.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct FloatCase {
    const char* text;
    char separator;
    bool ok;
    double want;
};

void PrintTo(const FloatCase& c, std::ostream* os)
{
    caseprint::fields(os, c.text, c.separator);
}

class FloatText : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, ReadsOnlyPlainDecimalForms)
{
    const FloatCase c = GetParam();
    double out = -999;
    EXPECT_EQ(platform::tryStrToFloat(QString::fromUtf8(c.text), out, QLatin1Char(c.separator)), c.ok) << c.text;
    if (c.ok)
        EXPECT_DOUBLE_EQ(out, c.want) << c.text;
    else
        EXPECT_DOUBLE_EQ(out, -999) << "a failed conversion leaves the target alone: " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatText,
                         testing::Values(FloatCase{"12.5", '.', true, 12.5},     //
                                         FloatCase{" -3 ", '.', true, -3},        // blanks around
                                         FloatCase{"12,5", ',', true, 12.5},      // decimal comma
                                         FloatCase{"12.5", ',', false, 0},        // wrong separator
                                         FloatCase{".5", '.', true, 0.5},         //
                                         FloatCase{"5.", '.', true, 5},           //
                                         FloatCase{"1E5", '.', true, 1e5},        //
                                         FloatCase{"1e-2", '.', true, 0.01},      //
                                         FloatCase{"1E", '.', false, 0},          // exponent without digits
                                         FloatCase{"1,234.5", '.', false, 0},     // no thousands separators
                                         FloatCase{"nan", '.', false, 0},         //
                                         FloatCase{"inf", '.', false, 0},         //
                                         FloatCase{"0x10", '.', false, 0},        //
                                         FloatCase{"1e999", '.', false, 0},       // out of range
                                         FloatCase{"1e-999", '.', true, 0},       // too small: zero
                                         FloatCase{"", '.', false, 0},            //
                                         FloatCase{"-", '.', false, 0},           //
                                         FloatCase{"1 2", '.', false, 0}));

// The numeric conventions of a German system for the guard's lifetime, as the C library
// sees them once QCoreApplication has called setlocale(LC_ALL, "") under LANG=de_DE.UTF-8:
// a decimal comma, so the C library's own conversions stop at a decimal point. The locale
// is compiled once with localedef (package locales) into a folder of the test's own.
class GermanNumericLocale {
public:
    GermanNumericLocale()
    {
        const QString folder = localeFolder();
        if (folder.isEmpty())
            return;
        const char* previousPath = std::getenv("LOCPATH");
        if (previousPath)
            m_previousPath = previousPath;
        setenv("LOCPATH", QFile::encodeName(folder).constData(), 1);
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~GermanNumericLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        if (m_previousPath)
            setenv("LOCPATH", m_previousPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;

    // True when the C library now reads numbers with a decimal comma.
    bool active() const { return m_active && std::strtod("0.5", nullptr) == 0; }

private:
    static QString localeFolder()
    {
        static QTemporaryDir folder;
        static const bool built = [] {
            const QString target = folder.filePath(QStringLiteral("de_DE.UTF-8"));
            testenv::runProgram(QStringLiteral("localedef"),
                                {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                 QStringLiteral("UTF-8"), target});
            return QFileInfo(target + QStringLiteral("/LC_NUMERIC")).isFile();
        }();
        return built ? folder.path() : QString();
    }

    std::string m_previous;
    std::optional<std::string> m_previousPath;
    bool m_active = false;
};

// Statements and settings write numbers with a point whatever the user's locale; reading
// them must give the very doubles the C locale gives, and never a prefix of the text.
TEST(FloatText, DecimalPointTextReadsWholeUnderADecimalCommaLocale)
{
    const char* const texts[] = {"12.50", "-0.01", "1e-2", "+3.25E+2", ".5", "4.9e-324", "2.2250738585072011e-308",
                                 "1e-999", "123456789012345678901234567890.5"};
    std::vector<std::optional<double>> inC;
    for (const char* text : texts) {
        double out = 0;
        inC.push_back(platform::tryStrToFloat(QString::fromLatin1(text), out, QLatin1Char('.')) ? std::optional(out)
                                                                                              : std::nullopt);
    }
    GermanNumericLocale german;
    ASSERT_TRUE(german.active()) << "localedef could not build de_DE.UTF-8 (package locales)";
    for (size_t i = 0; i < std::size(texts); ++i) {
        double out = 0;
        const bool ok = platform::tryStrToFloat(QString::fromLatin1(texts[i]), out, QLatin1Char('.'));
        ASSERT_TRUE(inC[i].has_value()) << texts[i];
        EXPECT_TRUE(ok) << texts[i];
        EXPECT_EQ(std::bit_cast<std::uint64_t>(out), std::bit_cast<std::uint64_t>(*inC[i]))
            << texts[i] << " read as " << out;
    }
    double comma = 0;
    EXPECT_TRUE(platform::tryStrToFloat(QStringLiteral("12,50"), comma, QLatin1Char(',')));
    EXPECT_EQ(comma, 12.5);
}

// Random decimal forms, from subnormal to overflowing, read as the C library reads them in
// the C locale: the same double to the bit, and a failure exactly where strtod overflows.
TEST(FloatText, SameDoublesAsTheCLibraryInTheCLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    std::mt19937_64 random(20240115);
    const auto digitsOf = [&random](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += static_cast<char>('0' + random() % 10);
        return out;
    };
    int mismatches = 0;
    for (int n = 0; n < 200000 && mismatches < 5; ++n) {
        std::string text = random() % 3 == 0 ? "-" : random() % 2 ? "+" : "";
        text += digitsOf(static_cast<int>(random() % 22));
        if (random() % 2)
            text += '.' + digitsOf(static_cast<int>(random() % 22));
        if (random() % 2) {
            // Appended piece by piece: g++ 12 at -O3 takes a literal joined to a temporary
            // string for an overlapping copy (-Wrestrict).
            text += random() % 2 ? 'e' : 'E';
            if (random() % 2)
                text += '-';
            text += std::to_string(static_cast<int>(random() % 360));
        }
        double out = -999;
        const bool ok = platform::tryStrToFloat(QString::fromStdString(text), out, QLatin1Char('.'));
        errno = 0;
        char* end = nullptr;
        const double want = std::strtod(text.c_str(), &end);
        const bool shaped = end == text.c_str() + text.size() && end != text.c_str()
                            && text.find_first_of("0123456789") < text.find_first_of("eE");
        const bool overflow = errno == ERANGE && (want == HUGE_VAL || want == -HUGE_VAL);
        if (!shaped) {
            mismatches += ok ? 1 : 0;
            EXPECT_FALSE(ok) << text;
        } else if (ok == overflow || (ok && std::bit_cast<std::uint64_t>(out) != std::bit_cast<std::uint64_t>(want))) {
            ++mismatches;
            ADD_FAILURE() << text << " gives " << out << " (ok " << ok << "), strtod " << want;
        }
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(IntText, DecimalAndHexadecimalForms)
{
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("42"), -1), 42);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral(" -7 "), 0), -7);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("0x1F"), 0), 31);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$FF"), 0), 255);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("2147483648"), 5), 5);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("-2147483648"), 5), -2147483647 - 1);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("12a"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QString(), 9), 9);
    // Hexadecimal letters are a to f in either case, and ASCII only.
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$aF"), 0), 175);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("0XfA"), 0), 250);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$G"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$g"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$@"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral("$`"), 9), 9);
    EXPECT_EQ(platform::strToIntDef(QStringLiteral(u"$\uFF21"), 9), 9);  // fullwidth A
    EXPECT_EQ(platform::strToIntDef(QStringLiteral(u"\u0661\u0662"), 9), 9);  // Arabic-Indic one, two
}

}  // namespace
