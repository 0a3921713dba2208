#include "model/amount_parser.h"

#include "model/currency_codes.h"
#include "model/parse_text.h"
#include "platform/ascii_text.h"
#include "platform/number_text.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <array>

namespace {

constexpr qsizetype kMaxAmountLength = 120;

QString& separatorOverride()
{
    static QString value;
    return value;
}

// Currency marks and noise words dropped before the sign is worked out. "â‚¬" is a UTF-8
// euro sign read as Windows-1252, "Â" the stray lead byte of a UTF-8 no-break space or
// pound sign read the same way.
const std::array<QStringView, 17> kNoise = {
    u"--", u"+", u"(", u")", u"US$", u"USD", u"GBP", u"EUR", u"\u00E2\u201A\u00AC",
    u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"\u00C2", u"\u00A8", u"\u00A4", u"POS",
};

// Minus signs other than "-": a Windows-1252 en dash read as Latin-1, the Unicode minus
// sign U+2212 (typeset exports, spreadsheets) and the fullwidth hyphen-minus U+FF0D
// (East Asian exports). Each reads as "-", or its amount would be positive.
const std::array<QChar, 3> kOtherMinusSigns = {QChar(0x0096), QChar(0x2212), QChar(0xFF0D)};

// Marks some banks put behind an amount ("100,95|", "-12,50*", "12.00 #"): no digit, letter,
// sign, separator, bracket or currency mark. They go first, in either mode, so that neither
// the debit markers nor the decimal separator are judged with them still at the end.
bool isTrailingMark(QChar c)
{
    static const QString kMeaningful = QStringLiteral("-+.,()$");
    return c.unicode() < 0x80 && !c.isLetterOrNumber() && !kMeaningful.contains(c);
}

void cutTrailingMarks(QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && isTrailingMark(s[end - 1]))
        --end;
    s.truncate(end);
}

// What the number cannot end in once the markers have given their sign: a note behind it
// ("100,95 approx"), read tolerantly only. Cut before the decimal separator is decided,
// which would otherwise count its letters as decimals ("100,95" with eight characters behind
// the comma is a thousands group).
void cutTrailingNote(QString& s)
{
    // A debit marker has become a "-" at the end by now ("12,50*DR" is "12,50*-").
    const bool minus = s.endsWith(QLatin1Char('-'));
    qsizetype end = s.size() - (minus ? 1 : 0);
    while (end > 0 && !platform::isAsciiDigit(s[end - 1]) && s[end - 1] != QLatin1Char('-') &&
           s[end - 1] != QLatin1Char('.') && s[end - 1] != QLatin1Char(','))
        --end;
    s.truncate(end);
    if (minus)
        s += QLatin1Char('-');
}

// "12.50 CAD" and "12.50CAD" name the currency; the final D is no debit marker. Tolerant
// reading drops any three letters there, as it drops every stray letter; strict reading only
// a code of the currency table, so that "24 HRS" stays no amount.
void dropTrailingCurrencyCode(QString& s, bool keepNonNumeric)
{
    const qsizetype n = s.size();
    if (n < 4 || !platform::isAsciiLetter(s[n - 1]) || !platform::isAsciiLetter(s[n - 2]) ||
        !platform::isAsciiLetter(s[n - 3]))
        return;
    if (keepNonNumeric && !isCurrencyCode(QStringView(s).last(3)))
        return;
    qsizetype before = n - 4;
    if (s[before] == QLatin1Char(' ')) {
        while (before >= 0 && s[before] == QLatin1Char(' '))
            --before;
    }
    if (before >= 0 && platform::isAsciiDigit(s[before]))
        s.truncate(before + 1);
}

void replaceFirst(QString& s, QStringView what, QStringView by)
{
    const qsizetype at = s.indexOf(what);
    if (at >= 0)
        s.replace(at, what.size(), by.toString());
}

// Whether the number already carries a minus sign, in front of its first digit or behind
// its last one ("-12.50 DR", "12.50- DR").
bool carriesMinus(const QString& s)
{
    qsizetype first = 0;
    while (first < s.size() && !platform::isAsciiDigit(s[first]))
        ++first;
    if (first == s.size())
        return false;
    qsizetype last = s.size() - 1;
    while (!platform::isAsciiDigit(s[last]))
        --last;
    return QStringView(s).first(first).contains(QLatin1Char('-')) ||
           QStringView(s).sliced(last + 1).contains(QLatin1Char('-'));
}

// Debit and credit markers; each test sees the text as the one before left it. A credit
// marker "CR" reads as a debit just like "DR", as the banks that write it mean it, unless the
// file marks its debits too (TCreditMarker::Credit): then it only goes. A "DR" glued to the
// number ("12.50DR") is the same debit marker as " DR". A number that already carries a
// minus sign says the same thing twice ("-12.50DR", "-12.50 CR"): its marker only goes, or
// the two signs would be no number at all. seen notes each marker met.
void applyMarkers(QString& s, TCreditMarker cr, TAmountMarkers& seen)
{
    const auto minus = [&s] { return carriesMinus(s) ? QString() : QStringLiteral("-"); };
    const auto debit = [&] {
        seen.debit = true;
        return minus();
    };
    const auto credit = [&] {
        seen.credit = true;
        return cr == TCreditMarker::Credit ? QString() : minus();
    };
    if (s.endsWith(u" DR"))
        s.replace(QStringLiteral(" DR"), debit());
    else if (s.endsWith(u"DR"))
        s = s.chopped(2) + debit();
    if (s.endsWith(u"OD"))
        s.replace(QStringLiteral("OD"), debit());
    if (s.endsWith(u" D"))
        s.replace(QStringLiteral(" D"), debit());
    if (s.endsWith(u"D"))
        s = debit() + s.chopped(1);
    if (s.endsWith(u"C"))
        s.chop(1);
    if (s.contains(u" CR"))
        replaceFirst(s, u" CR", credit());
    if (s.contains(u"CR "))
        replaceFirst(s, u"CR ", credit());
    if (s.endsWith(u"CR"))
        replaceFirst(s, u"CR", credit());
    if (s.endsWith(u"DB"))
        replaceFirst(s, u"DB", debit());
}

// Two decimals behind a comma make it the decimal separator ("1.234,56"); a third point
// from the end behind another point is no number ("1.234.56").
bool settleTwoDecimals(QString& s)
{
    if (s.size() < 3)
        return true;
    const qsizetype third = s.size() - 3;
    if (s[third] == QLatin1Char(',')) {
        QString left = s.left(third);
        QString right = s.mid(third + 1);
        s = left.remove(QLatin1Char('.')) + QLatin1Char('.') + right.remove(QLatin1Char('.'));
        return true;
    }
    if (s[third] == QLatin1Char('.')) {
        const qsizetype comma = s.indexOf(QLatin1Char(','));
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        if ((comma < 0 || comma < third) && dot < third)
            return false;
    }
    return true;
}

bool startsNumber(QChar c)
{
    return platform::isAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// Which of "." and "," separates the decimals, guessed from their order in the text.
void decideSeparator(QString& s)
{
    const QString over = separatorOverride();
    if (over == QLatin1String(",")) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return;
    }
    if (over == QLatin1String(".")) {
        s.remove(QLatin1Char(','));
        return;
    }
    if (!over.isEmpty())
        return;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (dot >= 0 && comma >= 0 && dot > comma) {
        s.remove(QLatin1Char(','));
    } else if (dot >= 0 && comma >= 0) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (blank >= 0 && comma > blank) {
        s.remove(QLatin1Char(' '));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (comma >= 0 && dot < 0) {
        // "12,5", "12,50" and "12,3456" are decimals; "1,234" is a thousands group.
        const qsizetype after = s.size() - comma - 1;
        if (after == 1 || after == 2 || after == 4)
            s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
}

void adaptToDecimalSeparator(QString& s, QChar ds)
{
    if (ds != QLatin1Char(' '))
        s.remove(QLatin1Char(' '));
    if (ds != QLatin1Char(','))
        s.remove(QLatin1Char(','));
    if (ds != QLatin1Char('.')) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            s[dot] = ds;
    }
}

bool endsNumber(QChar c, QChar ds)
{
    return platform::isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('E') || c == QLatin1Char('e') ||
           c == ds;
}

// Everything up to the separator guess: markers, noise and the place of the sign.
bool normalise(QString& s, bool keepNonNumeric, TCreditMarker cr, bool& brackets, TAmountMarkers& seen)
{
    s = platform::asciiUpper(parsetext::trimControls(s));
    cutTrailingMarks(s);
    s = parsetext::trimControls(s);
    brackets = s.contains(QLatin1Char('(')) && s.contains(QLatin1Char(')'));
    for (const QChar minus : kOtherMinusSigns)
        s.replace(minus, QLatin1Char('-'));
    for (const QStringView noise : kNoise)
        s.remove(noise.toString());
    dropTrailingCurrencyCode(s, keepNonNumeric);
    applyMarkers(s, cr, seen);
    s.remove(QLatin1Char('R'));
    s.remove(QStringLiteral("KT"));
    s.remove(QChar(0x00A0));
    s.remove(QLatin1Char('\''));  // apostrophe thousands separators: 1'234.50
    if (!keepNonNumeric)
        cutTrailingNote(s);
    if (!settleTwoDecimals(s))
        return false;
    if (!s.isEmpty() && s.size() < kMaxAmountLength && s.endsWith(QLatin1Char('-')))
        s = QLatin1Char('-') + s.chopped(1);
    if (!keepNonNumeric) {
        qsizetype first = 0;
        while (first < s.size() && !startsNumber(s[first]))
            ++first;
        s.remove(0, first);
    }
    s = parsetext::trimControls(s);
    return true;
}

}  // namespace

bool StrToAmount(const QString& text, double& Value, bool KeepNonNumeric, TCreditMarker Cr, TAmountMarkers* Markers)
{
    Value = 0;
    if (Markers)
        *Markers = {};
    if (text.size() > kMaxAmountLength)
        return false;
    QString s = text;
    bool brackets = false;
    TAmountMarkers seen;
    if (!normalise(s, KeepNonNumeric, Cr, brackets, seen))
        return false;
    decideSeparator(s);
    const QChar ds = platform::regionalSettings().decimalSeparator;
    adaptToDecimalSeparator(s, ds);
    if (!KeepNonNumeric) {
        qsizetype end = s.size();
        while (end > 0 && !endsNumber(s[end - 1], ds))
            --end;
        s.truncate(end);
    }
    if (s.isEmpty() || s == QString(ds) || s.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return false;
    double value = 0;
    if (!platform::tryStrToFloat(s, value, ds) || value > kAmountBound)
        return false;
    Value = brackets && value > 0 ? -value : value;
    if (Markers)
        *Markers = seen;
    return true;
}

double AmountOf(const QString& text)
{
    double value = 0;
    StrToAmount(text, value, false);
    return value;
}

bool IsExponentNumber(const QString& text)
{
    if (!text.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return false;
    double value = 0;
    return platform::tryStrToFloat(text, value) && value > kAmountBound;
}

QString DecimalsMask(quint8 Decimals)
{
    const QString mask = QStringLiteral("0.") + QStringLiteral("0000000000000").left(Decimals);
    return mask + QStringLiteral(";-") + mask;
}

QString AmountSeparatorOverride()
{
    return separatorOverride();
}

void SetAmountSeparatorOverride(const QString& separator)
{
    separatorOverride() = separator;
}

namespace {

const platform::ProcessStateReset kStateReset([] { separatorOverride().clear(); });

}  // namespace
