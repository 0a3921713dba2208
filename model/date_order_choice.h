#pragma once

// One day/month/year order for every date of one statement file (the date column of a CSV
// export, the "D" lines of a QIF file). A bank writes all the dates of a file one way, but
// a single date rarely shows which: "03.04.18" reads as 3 April or 4 March, and a two-digit
// year says nothing either, whatever year it is now. Read date by date, such a file would
// come out in two orders at once (tests/data/quiet/two_digit_years.csv). Weighed over the
// whole file, an order that reads some date as no date (a month 29) is out, and of the
// orders left the one whose dates lie closest together is the file's: a statement spans
// weeks, not decades.
//
// A date whose month is written as a name ("1 Apr 2012", "Apr 1, 2012", "3-Jun-2024") names
// its month in any order, so it shows nothing about the order of the numbers: read as "no
// date" month first, it would rule month first out for a file whose numeric dates are
// month first (the month-name rows of tests/ui/file_date_order_test.cpp). The numeric dates
// alone decide; only a file whose dates all name their month is weighed by those.
//
// Each date text is read under each known order alone (TDateHelper::ReadInEachOrder), as
// the date settings stand when it is added; the clock plays no part. No widgets, no files.

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class TDateOrderChoice {
public:
    // One date text of the file, as its reader converts it. A text that is no date in any
    // order counts for nothing.
    void add(const QString& text);

    // The index among TDateHelper's known orders ("m/d/y", "d/m/y", "y/m/d") in which to
    // read the file's dates, given the index of the order the file would be read in by
    // default (the input date order of a CSV export, the preferred order):
    //   - of the orders that read every date, the preferred one when it is among them, else
    //     the one whose dates span the fewest days from first to last;
    //   - when no order reads them all, the one that reads the most;
    // ties go to the order tried first (the preferred one, then the list order after it).
    // The dates that name their month count only in a file without numeric dates.
    // Without any date the preferred order stands.
    int chosen(int preferred) const;

private:
    struct Tally {
        qint64 count = 0;  // dates this order reads
        double first = 0;
        double last = 0;
    };
    // The dates of one kind (numeric, or with a month name) and how each order reads them.
    struct Tallies {
        std::array<Tally, 3> orders{};
        qint64 dates = 0;  // texts that are a date in some order

        void add(const std::array<bool, 3>& read, const std::array<double, 3>& date);
        int chosen(int start) const;
    };
    // A file repeats its dates row after row: the readings of a text met before are taken
    // from here. Each text has one place, picked by its hash; a new text takes the place.
    struct Place {
        size_t hash = 0;
        bool used = false;
        QString text;
        std::array<bool, 3> read{};
        std::array<double, 3> date{};
        bool namesMonth = false;
    };

    const Place& readingsOf(const QString& text);

    Tallies m_numeric;
    Tallies m_named;
    std::vector<Place> m_places;
};
