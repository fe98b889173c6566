/*
 * Looks readings up in a two-level table: a code point's page picks a block, the block yields a
 * reading set whose first entry is its count, and each syllable's text lies between consecutive
 * kSyllableStart offsets.
 */
#include "common/Pinyin.h"

#include <iterator>

namespace {
#include "PinyinTable.inc"
} // namespace

QLatin1String PinyinReadings::at(qsizetype i) const
{
    const std::uint16_t syllable = m_syllables[i];
    const std::uint16_t start = kSyllableStart[syllable];
    return QLatin1String(kSyllableText + start, kSyllableStart[syllable + 1] - start);
}

PinyinReadings pinyinReadings(char32_t codePoint)
{
    // Code points past the last page have no readings.
    const char32_t page = codePoint / kPageSize;
    if (page >= std::size(kPages))
        return {};
    const std::uint16_t set = kBlocks[kPages[page]][codePoint % kPageSize];
    return PinyinReadings(kReadingSets + set + 1, kReadingSets[set]);
}
