#pragma once

// The Mandarin readings of Han characters. The table is made from the Unicode Han database (Debian's
// unicode-data) when Kestrune is built; see tools/MakePinyinTable.cpp for which readings a character gets.

#include <QLatin1String>

#include <cstdint>

// The readings of one character: lower-case ASCII letters without tones, ü written v ("lv" for 绿), each
// reading once, the usual one first. A cheap view into the table, valid for the life of the program.
class PinyinReadings
{
public:
    PinyinReadings() = default;

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    QLatin1String at(qsizetype i) const;

private:
    friend PinyinReadings pinyinReadings(char32_t codePoint);
    PinyinReadings(const std::uint16_t* syllables, qsizetype count) : m_syllables(syllables), m_count(count)
    {}

    const std::uint16_t* m_syllables = nullptr;
    qsizetype m_count = 0;
};

// Empty for anything but a Han character with a recorded reading. Expects the unified form of a character
// (compatibility ideographs are looked up by what NFKC turns them into).
PinyinReadings pinyinReadings(char32_t codePoint);
