#pragma once

// Find-as-you-type: whether a shortcut answers what was typed into the find field, and how well.
//
// A shortcut is found when the query, in its normalised form (see normalizedQuery), is a substring of
//   - its name;
//   - the file name of its target;
//   - its name read in pinyin: each Han character spelled by any of its readings, in full or by the first
//     letter of the syllable, freely mixed (网易云音乐: "wangyiyunyinle", "wyyyy", "wangyyy"; 银行: "yh" and
//     "yx"; 长城: "cc" and "zc"). A run of other letters and digits stays whole in every spelling (QQ音乐:
//     "qqyinle", "qqyy"); punctuation and symbols drop out of it. A syllable may be cut short only where the
//     query begins or ends ("wangyiyu", "angyi"), never in its middle ("wanyi" finds nothing in 网易), and an
//     initial is one letter ("zhc" finds nothing in 长城).
// Names and queries are compared after NFKC (full-width letters and digits are their ASCII selves) and simple
// lower-casing, with blanks removed.
//
// How well: a match that starts at the start of the name is a prefix match; one that starts on a word is a
// boundary match; anything else is a substring match. The start of the name is its first character, or its
// first letter or digit when punctuation comes before it (【微信】 starts with 微信 and with "wx"). A word
// starts at every Han character (each is a syllable of the pinyin forms), at a letter or digit after a blank
// or punctuation, where letters turn into digits or digits into letters (Win10, 7zip), at an upper-case
// letter after a lower-case one (WeChat), and at the last capital of an acronym that a lower-case letter
// follows (QQMusic). Kana, Hangul and the like form runs with no inner word starts.
//
// An empty or all-blank query matches nothing: the window then shows its normal view rather than a list of
// everything.

#include "common/Pinyin.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// Better matches compare greater.
enum class MatchRank
{
    None,
    Substring,
    Boundary,
    Prefix
};

// Lower-cased, NFKC-normalised, blanks removed: the form every query is matched in. Make it once per
// keystroke and hand it to every key.
QString normalizedQuery(const QString& text);

// What find-as-you-type knows about one shortcut's name. Building one costs about a microsecond
// (normalisation and the reading look-ups), so its user builds it once per name, the first time the find
// field is used, and keeps it; match() then costs well under a microsecond and allocates nothing for queries
// of up to 64 characters.
class NameKey
{
public:
    NameKey() = default;
    // target: the target's path or file name; only the file name is matched.
    NameKey(const QString& name, const QString& target);

    // normalizedQuery: what normalizedQuery() made of the typed text. None when it is empty.
    MatchRank match(QStringView normalizedQuery) const;

private:
    // One piece of the pinyin forms: a Han character with its readings, or a run of other letters and
    // digits, which is spelled only as itself. Both point into m_name.
    struct Unit
    {
        PinyinReadings readings;
        qsizetype start = 0;
        qsizetype length = 0;
    };

    MatchRank matchReadings(QStringView query) const;

    QString m_name;         // normalised, blanks removed
    QByteArray m_nameRanks; // per position of m_name: the rank of a match that starts there
    QString m_target;
    QByteArray m_targetRanks;
    std::vector<Unit> m_units;
    bool m_readingsDiffer = false; // whether the pinyin forms are anything but m_name itself
    quint64 m_characters = 0;      // every character of every form, as characterBit() folds them
    qsizetype m_longestForm = 0;   // a longer query cannot match
};

// One found shortcut as the ranking sees it. index is the caller's own reference (its row, say); it takes no
// part in the order.
struct FindCandidate
{
    MatchRank rank = MatchRank::None;
    int runCount = 0;
    int nameLength = 0;
    int index = 0;
};

// The ranking, best first: the better match, then the more often run, then the shorter name. Candidates
// that tie keep their order under std::stable_sort.
bool findsBefore(const FindCandidate& a, const FindCandidate& b);
