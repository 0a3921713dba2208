#pragma once

// Keyword matching for bank texts: recognises generic payees, merchant names, month and
// date words and CSV header keywords whatever their spacing, punctuation and case.
// Keyword lists are comma texts of double-quoted words (see comma_text.h).

#include <QString>
#include <QStringList>

class TMatchHelper {
public:
    TMatchHelper() = delete;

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
