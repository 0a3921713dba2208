/*
 * Detects a CSV statement's field separator, start line and header presence, then passes column
 * mapping to MapColumnsFromHeader and GuessColumnsFromData. AutoDetectCSVConfig runs the steps in
 * a fixed order because each uses the one before: the separator splits lines for the header
 * search, and the start line picks the line the header test examines. The only shared state is the
 * separator candidate list, built lazily in a function-local store, reordered by
 * SeparatorCandidatesPreferring and dropped by the reset hook so the next use rebuilds the
 * defaults.
 */
#include "formats/csv_detect.h"

#include "formats/csv_keywords.h"
#include "formats/csv_lines.h"
#include "model/match_helper.h"
#include "model/parse_text.h"
#include "platform/ascii_text.h"
#include "platform/process_state.h"
#include "platform/regional_settings.h"

#include <memory>

namespace {

// Lines read for the separator test, and the last line index the header search examines.
constexpr qsizetype kSeparatorSampleLines = 20;
// The French header is looked for in the first 22 lines only.
constexpr qsizetype kFrenchLayoutLines = 22;
// The header loop tests this bound after examining a line, so it stops after index 1001.
constexpr qsizetype kHeaderSearchLimit = 1000;

// Header of a French export with amounts in euros and in francs; its keyword count is too
// low to be found otherwise.
const QString kFrenchLayoutHeader = QStringLiteral(u"Date,Libellé,Montant(EUROS),Montant(FRANCS)");
// Some exports pad lines with empty semicolon cells before a comma list.
const QString kSemicolonPadding = QStringLiteral("; ; ; ; ,");
const QString kOpeningBalance = QStringLiteral("\"OPENING BALANCE\"");
const QString kTotal = QStringLiteral("\"TOTAL\"");
// Preamble line signatures (a number or text, then a date) and a first data row's start.
const QString kPreambleSignatures = QStringLiteral("\"ND\",\"SD\"");
const QString kDateSignature = QStringLiteral("\"D\"");

// The unique_ptr lets a reset destroy the list, so the next SeparatorCandidates call recreates the
// four defaults.
std::unique_ptr<QStringList>& candidateStore()
{
    static std::unique_ptr<QStringList> store;
    return store;
}

// Sums the cell counts of at most the first 20 lines; the semicolon padding is removed first so it
// does not add cells for ';'.
int splitScore(const QStringList& Lines, QChar Sep)
{
    int score = 0;
    const qsizetype count = qMin(Lines.size(), kSeparatorSampleLines);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = Lines.at(i);
        line.remove(kSemicolonPadding);
        score += static_cast<int>(SplitCSVLine(line, Sep).size());
    }
    return score;
}

// Semicolons are turned into commas so the exact header matches under either separator; the first
// such line's index is returned.
int frenchLayoutLine(const QStringList& Lines)
{
    const qsizetype count = qMin(Lines.size(), kFrenchLayoutLines);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = Lines.at(i);
        if (line.replace(QLatin1Char(';'), QLatin1Char(',')) == kFrenchLayoutHeader)
            return static_cast<int>(i);
    }
    return -1;
}

// Summary lines that carry keywords but are never the header.
bool isSummaryLine(const QString& line)
{
    if (TMatchHelper::Match(line, kOpeningBalance, false, true))
        return true;
    return TMatchHelper::Match(line, kTotal, false, true) && line.size() > 5 &&
           (line[5] == QLatin1Char(' ') || line[5] == QLatin1Char(':'));
}

// A bank preamble (account number, name) directly above a first row that starts with a date.
bool startsDataAfterPreamble(const QStringList& Lines, qsizetype i, const QStringList& cells, QChar Sep)
{
    // The caller ensures i > 0, so the line above exists; both rows are reduced to signatures and
    // compared.
    const QString signature = RowSignature(cells, QStringLiteral("E"));
    const QString previous = RowSignature(SplitCSVLine(Lines.at(i - 1), Sep), QStringLiteral("E"));
    return TMatchHelper::Match(previous, kPreambleSignatures, false, true) &&
           TMatchHelper::Match(signature, kDateSignature, false, true);
}

int keywordCells(const QStringList& cells)
{
    int count = 0;
    for (const QString& cell : cells) {
        if (!cell.isEmpty() && TMatchHelper::Match(cell, HeaderLineKeywords, false, false))
            ++count;
    }
    return count;
}

bool allEmpty(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

bool looksNumeric(QChar c, bool last)
{
    // A cell counts as numeric when it starts with a digit, '(' or '-' and ends with a digit, '('
    // , '-' or ')': "(12.50)", "-3" and "2024-01-05" qualify, "Amount" does not.
    if (platform::isAsciiDigit(c) || c == QLatin1Char('(') || c == QLatin1Char('-'))
        return true;
    return last && c == QLatin1Char(')');
}

}  // namespace

QStringList& SeparatorCandidates()
{
    std::unique_ptr<QStringList>& store = candidateStore();
    if (!store) {
        // Created on first use; callers get a reference, so reorderings persist across calls until
        // the reset.
        store = std::make_unique<QStringList>(
            QStringList{QStringLiteral(","), QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral("|")});
    }
    return *store;
}

QStringList& SeparatorCandidatesPreferring(QChar Sep)
{
    QStringList& candidates = SeparatorCandidates();
    const qsizetype p = candidates.indexOf(QString(Sep));
    // Found later in the list it is moved to the front; found first nothing changes; absent (-1)
    // it is added, so preferring ':' leaves five candidates.
    if (p > 0)
        candidates.removeAt(p);
    if (p != 0)
        candidates.prepend(QString(Sep));
    return candidates;
}

void resetSeparatorCandidatesForTests()
{
    candidateStore().reset();
}

namespace {

// Constructed at static initialisation, handing the reset function to platform::ProcessStateReset.
const platform::ProcessStateReset kStateReset(resetSeparatorCandidatesForTests);

}  // namespace

QChar DetectFieldSeparator(const QStringList& Lines, QChar Default)
{
    // An empty input returns Default without reordering the candidates.
    if (Lines.isEmpty())
        return Default;
    // Default is tried first and a later candidate must score strictly more, so Default wins every
    // tie; best starts at -1 so the first candidate is taken even when it scores 0.
    const QStringList candidates = SeparatorCandidatesPreferring(Default);
    QChar result = Default;
    int best = -1;
    for (const QString& candidate : candidates) {
        const int score = splitScore(Lines, candidate.at(0));
        if (score > best) {
            best = score;
            result = candidate.at(0);
        }
    }
    return result;
}

int DetectHeaderLine(const QStringList& Lines, QChar Sep)
{
    // The French layout overrides every other rule.
    const int french = frenchLayoutLine(Lines);
    if (french >= 0)
        return french;
    // With best starting at 0 and the test j > 2, a line needs at least three keyword cells; when
    // none qualifies the result stays 0.
    int best = 0;
    int result = 0;
    bool signatureTried = false;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString& line = Lines.at(i);
        if (isSummaryLine(line))
            continue;
        const QStringList cells = SplitCSVLine(line, Sep);
        // The preamble test runs once, on the first non-summary line after index 0 whose split is
        // non-empty; a match sets the result but leaves best at 0, so a later line with three or
        // more keyword cells still overrides it.
        if (!signatureTried && i > 0 && !cells.isEmpty()) {
            signatureTried = true;
            if (startsDataAfterPreamble(Lines, i, cells, Sep)) {
                result = static_cast<int>(i);
                continue;
            }
        }
        if (allEmpty(cells))
            continue;
        const int j = keywordCells(cells);
        // Strictly greater, so among lines with equal counts the earliest is kept.
        if (j > 2 && j > best) {
            best = j;
            result = static_cast<int>(i);
        }
        if (i > kHeaderSearchLimit)
            break;
    }
    return result;
}

bool DetectHasHeader(const QStringList& Lines, QChar Sep, int StartLine)
{
    // StartLine is 1-based; a value outside the lines means no header.
    if (StartLine < 1 || Lines.size() < StartLine)
        return false;
    const QString& line = Lines.at(StartLine - 1);
    // A line of nothing but separators and blanks is not treated as a header.
    if (parsetext::trimControls(QString(line).remove(Sep)).isEmpty())
        return false;
    for (const QString& cell : SplitCSVLine(line, Sep)) {
        if (cell.isEmpty())
            continue;
        // One cell that starts and ends like a number makes the line data: "Date,Amount" is a
        // header, "01/02/2024,12.50" is not.
        if (looksNumeric(cell.front(), false) && looksNumeric(cell.back(), true))
            return false;
    }
    return true;
}

void AutoDetectCSVConfig(const QStringList& Lines, const QString& DateFormat, TCSVConfig& Config)
{
    // Works on a copy so the caller's lines are left as given.
    QStringList lines = Lines;
    PrepareCSVLines(lines);
    ClearCSVConfig(Config);
    Config.CDateFormat = DateFormat;
    Config.CFieldSeparator = DetectFieldSeparator(lines, platform::regionalSettings().listSeparator);
    // The detected index is 0-based; StartLine is 1-based.
    Config.StartLine = DetectHeaderLine(lines, Config.CFieldSeparator) + 1;
    Config.CHasHeader = DetectHasHeader(lines, Config.CFieldSeparator, Config.StartLine);
    // With titles, data guessing only fills columns the titles left unmapped and the result is
    // ready either way; without titles readiness depends entirely on the data guess.
    if (Config.CHasHeader) {
        MapColumnsFromHeader(lines, Config);
        GuessColumnsFromData(lines, Config);
        Config.ReadyWithoutReview = true;
    } else {
        Config.ReadyWithoutReview = GuessColumnsFromData(lines, Config);
    }
}
