#pragma once

// Dates as statement files write them: month or day first, with slashes, dashes, dots or
// blanks, year first with a time behind it, with English or foreign month names and
// weekdays, or as compact runs of six or eight digits. TDateHelper reads such a text without
// being told the order of day, month and year and learns the order from the dates it reads.
//
// Two orders are kept for the whole process: the preferred one, tried first, and the
// confirmed one, the last order a date text proved (a day of 13 to 31 reads only one way).
// The loaders do not go by the confirmed order: they weigh all the dates of a file
// (ReadInEachOrder, TDateOrderChoice) and read them in the one order that suits them, which
// then becomes the preferred one. Orders are the texts "m/d/y", "d/m/y" and "y/m/d", known by
// their first letter.
//
// Dates are day numbers (day 0 is 30 December 1899); 0 is no date, and every date read
// here carries the time 13:00. The regional settings and the clock come from the platform.

#include <QString>
#include <QStringList>

class TDateHelper {
public:
    TDateHelper() = delete;

    // Converts s into aDate (0 and false when s is no date). aDateFormat names the order
    // to try first (empty: the preferred order). YearToUse completes a text with day and
    // month only (0: the default year; negative: such a text is no date). A text that
    // proves its order makes it the confirmed order.
    static bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    // The same, trying the current order first.
    static bool ConvertDate(const QString& s, double& aDate, int YearToUse = 0);
    static bool ConvertDateInCurrentFormat(const QString& s, double& aDate, int YearToUse = 0);

    // Whether s converts (with the current order); may confirm an order like any conversion.
    static bool IsDate(const QString& s, bool ignorealphas = false);
    // Whether s converts as IsDate says, but the order it may prove is not confirmed: for a
    // date met inside a payee, a memo or any other text that is no date field. Such a date
    // is often written in another order than the statement's own dates ("2018-03-30T17:47:21
    // Karte1" in the memos of an export whose dates read "29.03.18").
    static bool IsDateInText(const QString& s);
    // The date s names under each known order alone ("m/d/y", "d/m/y", "y/m/d", in that
    // order), with the settings as they stand (separators, dot switch, years); read[i] is
    // false where order i reads no date, and monthByName[i] true where it took the month
    // from a name ("1 Apr 2012", "3-Jun-2024"). Proves and confirms nothing: for weighing
    // the orders of a whole file against each other (TDateOrderChoice).
    struct OrderReadings {
        bool read[3] = {false, false, false};
        double date[3] = {0, 0, 0};
        bool monthByName[3] = {false, false, false};

        // A date whose month is written as a name: whichever order reads it, it names the
        // same month, so it shows nothing about the order of the file's numbers.
        bool namesMonth() const
        {
            return (read[0] && monthByName[0]) || (read[1] && monthByName[1]) || (read[2] && monthByName[2]);
        }
    };
    static OrderReadings ReadInEachOrder(const QString& s, int YearToUse = 0);
    // True when s converts under no order, year or separator setting: it holds no digit 1
    // to 9, or a currency sign comes before the first. A cheap test with no effect, for
    // callers that try every cell of a file; false says nothing.
    static bool CannotBeDate(const QString& s);

    // The known orders "m/d/y", "d/m/y", "y/m/d" and the characters that separate date
    // parts. Both lists belong to the helper.
    static const QStringList& GetDefaultDateFormats();
    static const QStringList& GetDateSeparators();

    // Entry i of list (nullptr: the known orders); i below 0 counts as 0, past the end "".
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    // Index of the known order with the first letter of aShortDateFormat (empty: the
    // preferred order), or -1.
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    static QString GetCurrentDateFormat();
    // The known order of the user's regional short date format, where the preferred order
    // starts: a year-first format gives "m/d/y", any other the order named by its first
    // letter ("m/d/y" when it names none).
    static QString RegionalDateFormat();

    // The preferred order becomes the known order named by s ("m/d/y" when none; empty
    // keeps it), and the confirmed order follows it.
    static void SetPreferredDateFormat(const QString& s);
    static void SetConfirmedDateFormat(const QString& s);
    static void SetConfirmedAsPreferredDateFormat();
    static bool RescanNeeded();
    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();

    // Whether "." may separate date parts; changing it rebuilds the separator list.
    static void ConsiderDotAsSeparator(bool value);
    static bool IsDotConsideredAsSeparator();

    // Month number 1 to 12 named by s (English, regional or translated names and their
    // beginnings of at least three letters), 0 when none.
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);
    // s with Afrikaans, Dutch, Portuguese, Spanish, French and German month names replaced
    // by English ones (first occurrence of each, case ignored).
    static QString MonthToEnglish(const QString& s);
    // A user's date pattern with every character other than d, m and y quoted.
    static QString NormalizeDateFormat(const QString& s);

    // The year of the clock; the limit of the two-digit-year window.
    static void InitCurrentYear();
    static int CurrentYear();
    static void SetCurrentYear(int y);
    // The year given to a date text that has day and month only.
    static int DefaultYear();
    static void SetDefaultYear(int y);

    // Finds a date that begins at some word of s; a text without a year is no date.
    static bool FindDate(const QString& s, double& d1);
    // Reads a range such as "FROM 12/01/2017 TO 12/31/2017"; one date found serves as both.
    static bool FindDateRange(const QString& s, double& d1, double& d2);
    // Splits "12 Dec 15 Dec" into its two dates' texts.
    static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    // Puts every process-wide setting back to its start-up value, read again from the
    // clock and the regional settings in force.
    static void resetStateForTests();
};
