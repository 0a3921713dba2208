#pragma once

// Keyword matching for bank texts: recognises generic payees, merchant names, month and
// date words and CSV header keywords whatever their spacing, punctuation and case.
// Keyword lists are comma texts of double-quoted words (see comma_text.h).

#include <QString>
#include <QStringList>

// A keyword list split and upper-cased once, for callers that match many texts against
// the same list (the generic payees of every transaction of a statement). Matching a text
// already normalised with TMatchHelper::NormalizedText gives what TMatchHelper::Match
// gives for the text itself.
class TMatchKeywords {
public:
    explicit TMatchKeywords(const QString& MatchesAsString, const QString& ExtraValue = {});

    bool matches(const QString& normalizedText, bool HasToBeExact, bool HastoStartWith) const;

private:
    QStringList m_keywords;  // ExtraValue last, unless the list holds it already
};

class TMatchHelper {
public:
    TMatchHelper() = delete;

    // s as Match compares it: without blanks and the dropped punctuation, upper-cased.
    static QString NormalizedText(const QString& s);

    // Whether s matches one of the keywords. Blanks and the punctuation and currency
    // signs banks sprinkle into texts are dropped from s, blanks and dots from the
    // keywords, and both are upper-cased. Exact mode compares whole texts (it wins over
    // start mode); start mode wants the first occurrence at the very start; otherwise
    // any occurrence will do. ExtraValue, when given, is one more keyword.
    static bool Match(const QString& s, const QString& MatchesAsString, bool HasToBeExact, bool HastoStartWith,
                      const QString& ExtraValue = {});

    // Index of the longest item of list that matches (the earliest among equally long
    // ones), or -1. Items already in ExcludeList and items matching NegativeMatch (start
    // or substring mode) are skipped. Unless dry, the winner is appended to ExcludeList,
    // so that repeated calls hand out each item once.
    static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                         const QString& NegativeMatch, bool NegativeMatchStart, bool dry);
};
