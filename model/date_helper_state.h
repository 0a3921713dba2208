#pragma once

// The date helper's process-wide state, shared by its source files only.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace datehelper {

// What one conversion of a text found.
struct Conversion {
    bool converted = false;
    double date = 0;
    int provedOrder = -1;     // index among the known orders of the order the text proved
    bool askedClock = false;  // whether the proof depended on the clock's year
};

// Conversions made since a setting that conversion reads last changed. Statements repeat
// their date and description texts row after row, and a CSV file has every cell tested, so
// a text met again is answered from here, order proved included. The owner empties it when
// the dot switch, the separators or the current year change; the regional month names are
// compared at every look-up. A conversion that asked the clock is never kept.
//
// Each text has one place, picked by its hash, and a new text takes the place of the one
// there: a file of ever new texts costs no more memory than the places.
class ConversionMemo {
public:
    // Where a text's finding is kept.
    struct Place {
        size_t hash = 0;
        quint64 generation = 0;  // the memo's generation when kept; 0 holds nothing
        QString text;
        QString order;
        int yearToUse = 0;
        Conversion found;
    };

    // The place of text, holding its finding or to receive it.
    Place& placeOf(const QString& text);
    // The finding kept in place for text read in order with yearToUse, or none.
    const Conversion* find(const Place& place, const QString& text, const QString& order, int yearToUse) const;
    void keep(Place& place, const QString& text, const QString& order, int yearToUse, const Conversion& found) const;
    void clear() { ++m_generation; }

private:
    std::vector<Place> m_places;
    quint64 m_generation = 1;
    QStringList m_shortMonthNames;
    QStringList m_longMonthNames;
};

struct State {
    QString preferred = QStringLiteral("M/D/Y");
    QString confirmed = QStringLiteral("M/D/Y");
    int currentYear = 0;
    int defaultYear = 0;
    bool dotSwitch = true;
    std::optional<QStringList> orders;
    std::optional<QStringList> separators;
    ConversionMemo memo;
};

// The state, initialised from the clock and the regional settings on first use.
State& state();

// The year of the clock in force.
int clockYear();

}  // namespace datehelper
