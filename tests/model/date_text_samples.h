#pragma once

// Texts to hold date conversions against each other: every cell and line of the CSV and QIF
// fixtures, and random texts put together from the pieces statement dates are made of
// (digits, separators, month and weekday names in several languages, ordinals, times and
// zones, currency signs) and from the pieces that trip case-insensitive searches (the Kelvin
// sign, a long s, letters whose upper case is longer, a character outside the BMP).

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>

namespace datesamples {

// Cells of the CSV fixtures (split at each separator the reader knows) and the lines and
// values of the QIF fixtures, each text once.
inline QStringList fixtureTexts()
{
    QStringList texts;
    const auto addLines = [&texts](const QString& folder, const QString& pattern, bool cells) {
        const QDir dir(testenv::dataPath(folder));
        for (const QString& name : dir.entryList({pattern}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
                texts << line;
                if (cells)
                    texts << line.split(QRegularExpression(QStringLiteral("[,;\t|]")));
                else if (!line.isEmpty())
                    texts << line.mid(1);
            }
        }
    };
    addLines(QStringLiteral("csv"), QStringLiteral("*.csv"), true);
    addLines(QStringLiteral("qif"), QStringLiteral("*.qif"), false);
    texts.removeDuplicates();
    return texts;
}

// A random text of one to seven pieces.
inline QString randomText(std::mt19937& random)
{
    static const QStringList kPieces = {
        // digits
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("13"),
        QStringLiteral("15"), QStringLiteral("29"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("00"),
        QStringLiteral("05"), QStringLiteral("17"), QStringLiteral("46"), QStringLiteral("70"), QStringLiteral("99"),
        QStringLiteral("2017"), QStringLiteral("1999"), QStringLiteral("2026"), QStringLiteral("20171231"),
        QStringLiteral("121517"), QStringLiteral("31122017"), QStringLiteral("123"), QStringLiteral("123456"),
        // separators and marks
        QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral(" "), QStringLiteral(","),
        QStringLiteral(", "), QStringLiteral("'"), QStringLiteral("' "), QStringLiteral(" - "), QStringLiteral("/ "),
        QStringLiteral("#"), QStringLiteral("*"), QStringLiteral(":"), QStringLiteral("T"), QStringLiteral(" (UTC)"),
        QStringLiteral("UTC"), QStringLiteral("10:30 AM"), QStringLiteral("T10:22:33"), QStringLiteral("\t"),
        // amounts
        QStringLiteral("$"), QStringLiteral("+"), QStringLiteral("\u00A3"), QStringLiteral("\u00A5"),
        QStringLiteral("\u0080"), QStringLiteral("\u00A4"), QStringLiteral("-123.45"), QStringLiteral("4.50"),
        QStringLiteral("1,234.56"), QStringLiteral("3.15"),
        // month names
        QStringLiteral("Jan"), QStringLiteral("DEC"), QStringLiteral("dec"), QStringLiteral("September"),
        QStringLiteral("SEPT"), QStringLiteral("Augu"), QStringLiteral("M\u00E4rz"), QStringLiteral("f\u00E9vrier"),
        QStringLiteral("janeiro"), QStringLiteral("Dezember"), QStringLiteral("mai"), QStringLiteral("MYE"),
        QStringLiteral("juin"), QStringLiteral("juil"), QStringLiteral("d\u00E9c"), QStringLiteral("dic"),
        QStringLiteral("ao\u00FBt"), QStringLiteral("Januar"), QStringLiteral("JANUARY"), QStringLiteral("Maart"),
        QStringLiteral("mar\u00E7o"), QStringLiteral("Okt"), QStringLiteral("Mrz"),
        // weekdays, ordinals and words
        QStringLiteral("Monday"), QStringLiteral("THU"), QStringLiteral("Thursday"), QStringLiteral("sun"),
        QStringLiteral("ST"), QStringLiteral("ND"), QStringLiteral("rd"), QStringLiteral("TH"), QStringLiteral("DE "),
        QStringLiteral("de"), QStringLiteral("BALANCE"), QStringLiteral("PAYEE"), QStringLiteral("CITY"),
        QStringLiteral("CHECK"), QStringLiteral("X"), QStringLiteral("XX"), QStringLiteral("\u00C2"),
        QStringLiteral("\u00A0"),
        // characters that fold or upper-case unusually
        QStringLiteral("\u212A"), QStringLiteral("\u017F"), QStringLiteral("\u00DF"), QStringLiteral("\u1E96"),
        QStringLiteral("\U0001F600"), QStringLiteral("\u0130"), QStringLiteral("\uFF11"),
        QStringLiteral("O\u212Atober"), QStringLiteral("\u017Feptiembre"), QStringLiteral("Thur\u017Fday"),
        QStringLiteral("M\u00C4RZ"), QStringLiteral("D\u00C9C"),
    };
    QString text;
    const int count = 1 + int(random() % 7);
    for (int i = 0; i < count; ++i)
        text += kPieces[qsizetype(random() % kPieces.size())];
    return text;
}

// A random text shaped like a date: day, month and year parts in some order, joined by
// separators, with month names of several languages (the regional ones of German among
// them) and now and then a weekday, an ordinal or a time.
inline QString randomDateText(std::mt19937& random)
{
    static const QStringList kMonths = {
        QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("Jan"),
        QStringLiteral("DEC"), QStringLiteral("Sept"), QStringLiteral("Okt"), QStringLiteral("Mär"),
        QStringLiteral("Mai"), QStringLiteral("Dez"), QStringLiteral("Dezember"), QStringLiteral("février"),
        QStringLiteral("diciembre"), QStringLiteral("MYE"), QStringLiteral("XX"), QStringLiteral("O\u212Atober"),
        QStringLiteral("\u017Feptiembre"),
    };
    static const QStringList kDays = {QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("12"),
                                      QStringLiteral("13"), QStringLiteral("29"), QStringLiteral("31"),
                                      QStringLiteral("32"), QStringLiteral("0"), QStringLiteral("15TH")};
    static const QStringList kYears = {QStringLiteral("2017"), QStringLiteral("17"), QStringLiteral("18"),
                                       QStringLiteral("26"), QStringLiteral("47"), QStringLiteral("1999"),
                                       QStringLiteral("2026"), QStringLiteral("")};
    static const QStringList kSeparators = {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."),
                                            QStringLiteral(" "), QStringLiteral(", "), QStringLiteral("")};
    static const QStringList kExtras = {QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                                        QStringLiteral("Thursday "), QStringLiteral(" 10:30"),
                                        QStringLiteral("T10:22:33"), QStringLiteral(" (UTC+1)")};
    const auto pick = [&random](const QStringList& list) { return list[qsizetype(random() % list.size())]; };
    QStringList parts = {pick(kDays), pick(kMonths), pick(kYears)};
    std::shuffle(parts.begin(), parts.end(), random);
    const QString separator = pick(kSeparators);
    QString text = parts.join(random() % 4 == 0 ? pick(kSeparators) : separator);
    const QString extra = pick(kExtras);
    return extra.endsWith(QLatin1Char(' ')) ? extra + text : text + extra;
}

}  // namespace datesamples
