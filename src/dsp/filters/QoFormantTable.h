#pragma once

#include <array>

/** Formants of the five vowels of the vowel filter.

    Frequencies are the averaged formant frequencies of the vowels of "hod", "head", "hid",
    "hawed" and "hood" for men, women and children (Peterson and Barney, 1952); the levels are
    linear gains shared by the three voices. */
struct QoFormantRow
{
    /** Formant frequencies F1, F2, F3 in Hz, one triple per voice (men, women, children). */
    std::array<std::array<float, 3>, 3> frequencies;
    /** Formant levels L1, L2, L3 as linear gains. */
    std::array<float, 3> levels;
};

namespace QoFormantTable
{
inline constexpr int numVowels = 5;
inline constexpr int numVoices = 3;
inline constexpr int numFormants = 3;

// Each row: { { men F1..F3 }, { women F1..F3 }, { children F1..F3 } }, then levels L1..L3.
inline constexpr std::array<QoFormantRow, numVowels> rows { {
    { { { { 730.0f, 1090.0f, 2440.0f }, { 850.0f, 1220.0f, 2810.0f }, { 1030.0f, 1370.0f, 3170.0f } } },
      { 0.891251f, 0.562341f, 0.039811f } },   // -1, -5, -28 dB
    { { { { 530.0f, 1840.0f, 2480.0f }, { 610.0f, 2330.0f, 2990.0f }, { 690.0f, 2610.0f, 3570.0f } } },
      { 0.841395f, 0.149624f, 0.066834f } },   // -1.5, -16.5, -23.5 dB
    { { { { 390.0f, 1990.0f, 2550.0f }, { 430.0f, 2480.0f, 3070.0f }, { 530.0f, 2730.0f, 3600.0f } } },
      { 0.841395f, 0.08414f, 0.053088f } },    // -1.5, -21.5, -25.5 dB
    { { { { 570.0f, 840.0f, 2410.0f }, { 590.0f, 920.0f, 2710.0f }, { 680.0f, 1060.0f, 3180.0f } } },
      { 1.0f, 0.446684f, 0.019953f } },        // 0, -7, -34 dB
    { { { { 440.0f, 1020.0f, 2240.0f }, { 470.0f, 1160.0f, 2680.0f }, { 560.0f, 1410.0f, 3310.0f } } },
      { 0.891251f, 0.251189f, 0.019953f } },   // -1, -12, -34 dB
} };

/** The row of a vowel index; indices outside 0..4 (negative ones too) select vowel 0. */
inline const QoFormantRow& rowOf (int vowel) noexcept
{
    return rows[(unsigned int) vowel < (unsigned int) numVowels ? (size_t) vowel : 0];
}
} // namespace QoFormantTable
