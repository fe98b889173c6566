/*
 * Scores how alike two names are, splits text on a separator, and shortens a path to its last two
 * names; pathTail takes the path apart with splitString.
 */
#include "common/Similarity.h"

#include "platform/Platform.h"

#include <array>
#include <cstdlib>
#include <memory>

// The likeness measure that ranks found programs against their folder's name. It runs once per found file,
// so the marks live on the stack for every ordinary name and only an unusually long text allocates.
int similarity(const QString& first, const QString& second)
{
    // The longer text becomes a, so the score is a share of the longer length.
    const bool swap = first.size() < second.size();
    const QString& a = swap ? second : first;
    const QString& b = swap ? first : second;
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (n == 0 || m == 0)
        return 0;

    constexpr qsizetype kStackMarks = 256;
    std::array<bool, kStackMarks + 1> stackMarks{};
    std::unique_ptr<bool[]> heapMarks;
    bool* marks = stackMarks.data();
    // Index 0 is never used by the 1-based scan, hence one mark more than the length.
    if (n > kStackMarks) {
        heapMarks = std::make_unique<bool[]>(std::size_t(n) + 1);
        marks = heapMarks.get();
    }

    const QChar* const A = a.constData() - 1; // 1-based, as the measure is defined
    const QChar* const B = b.constData() - 1;
    // Example: n=9, m=6 gives 3+3=6, so a character may match up to six places off its own.
    const qsizetype window = n / 3 + (n - m);

    // When b[j] is not found, the next search starts again from a's last marked position, or from
    // 1.
    auto backUp = [&](qsizetype& i) {
        i = n;
        while (i > 1 && !marks[i])
            --i;
    };

    qsizetype i = 1;
    qsizetype j = 1;
    qsizetype count = 0;
    while (j <= m) {
        // A marked position is skipped, so no character of a matches twice.
        if (marks[i]) {
            if (++i > n) {
                backUp(i);
                ++j;
            }
        } else if (B[j] == A[i] && std::abs(i - j) <= window) {
            marks[i] = true;
            ++count;
            ++j;
            if (++i > n)
                i = 1;
        } else if (++i > n) {
            backUp(i);
            ++j;
        }
    }
    // Example: 6 matches against a 9-character a give 600/9 = 66.
    return int(count * 100 / n);
}

void splitString(const QString& text, QChar separator, QStringList& list)
{
    // Empty pieces are kept and the rest is always appended, so empty text gives one empty string;
    // list is added to, never cleared.
    QString rest = text;
    qsizetype p;
    while ((p = rest.indexOf(separator)) >= 0) {
        list.append(rest.left(p));
        rest.remove(0, p + 1);
    }
    list.append(rest);
}

QString pathTail(const QString& path)
{
    QString t = path;
    if (!t.isEmpty() && Platform::isPathDelimiter(t.back()))
        t.chop(1);
    QStringList parts;
    splitString(t, Platform::pathDelimiter(), parts);
    // Example: /opt/Games/Chess/ splits into "", opt, Games, Chess and gives Games/Chess; /opt has
    // two parts and comes back whole.
    if (parts.size() >= 3)
        return parts.at(parts.size() - 2) + Platform::pathDelimiter() + parts.last();
    return t;
}
