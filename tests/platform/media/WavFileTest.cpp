/*
 * Checks the WAV reader against byte arrays assembled field by field, and the writer by reading
 * its output back. The builder puts whatever tag, channel count, rate and sample width it is given
 * into the header without judging them, so one helper makes both the valid files and the refused
 * ones. A read gives either a clip or an error, so the tests check ok() before they look into the
 * clip.
 */
#include "platform/media/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::AudioClip;
using platform::WavFile;

namespace {

// A canonical 44-byte-header file built by hand, independent of the writer under test.
std::vector<std::uint8_t> pcmFile(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
    std::uint16_t bits, std::vector<std::uint8_t> const& data)
{
    std::vector<std::uint8_t> out;
    // Appends the lowest byte first, as RIFF fields are little-endian: put(300, 2) appends 44 and
    // then 1.
    auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(std::uint8_t(value >> (8 * i)));
    };
    // Copies exactly four characters, so a chunk name must have four; this is why "fmt " ends in a
    // space.
    auto text = [&](char const* s) { out.insert(out.end(), s, s + 4); };
    text("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes less 8 give 36, plus
    // the data.
    put(36 + data.size(), 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(tag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    text("data");
    put(data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

TEST(WavFile, DecodesEachSampleFormat)
{
    float const half = 0.5f;
    std::uint32_t halfBits;
    std::memcpy(&halfBits, &half, 4);
    // 8-bit samples are unsigned around 128, so 192 is (192 - 128) / 128 = 0.5. The wider integers
    // are signed and little-endian: 0x4000 is 16384 / 32768 = 0.5. The float case gets -0.5 by
    // setting the sign bit in the top byte.
    struct Case {
        char const* name;
        std::uint16_t tag;
        std::uint16_t bits;
        std::vector<std::uint8_t> data; // One frame of two channels: +0.5 then -0.5.
    } const cases[] = {
        { "8-bit", 1, 8, { 192, 64 } },
        { "16-bit", 1, 16, { 0x00, 0x40, 0x00, 0xC0 } },
        { "24-bit", 1, 24, { 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0 } },
        { "32-bit", 1, 32, { 0, 0, 0, 0x40, 0, 0, 0, 0xC0 } },
        { "float", 3, 32,
            { std::uint8_t(halfBits), std::uint8_t(halfBits >> 8), std::uint8_t(halfBits >> 16),
                std::uint8_t(halfBits >> 24), std::uint8_t(halfBits), std::uint8_t(halfBits >> 8),
                std::uint8_t(halfBits >> 16), std::uint8_t((halfBits >> 24) | 0x80) } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = pcmFile(c.tag, 2, 8000, c.bits, c.data);
        auto clip = WavFile::read(bytes, "Music/Test");
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        EXPECT_EQ((*clip)->name(), "Music/Test");
        EXPECT_EQ((*clip)->channels(), 2);
        EXPECT_EQ((*clip)->sampleRate(), 8000);
        ASSERT_EQ((*clip)->frameCount(), 1u);
        EXPECT_FLOAT_EQ((*clip)->sample(0, 0), 0.5f);
        EXPECT_FLOAT_EQ((*clip)->sample(0, 1), -0.5f);
    }
}

TEST(WavFile, WriterOutputReadsBack)
{
    AudioClip clip("tone", 22050, 1, { 0.0f, 0.25f, -1.0f, 1.0f });
    auto back = WavFile::read(WavFile::write16(clip), "tone");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ((*back)->frameCount(), 4u);
    // One 16-bit step is about 0.00003, so the tolerance leaves room for rounding to the nearest
    // steps.
    EXPECT_NEAR((*back)->sample(1, 0), 0.25f, 1e-4);
    EXPECT_NEAR((*back)->length(), 4.0f / 22050, 1e-9);
}

TEST(WavFile, DamagedInputFailsWithoutThrowing)
{
    auto good = pcmFile(1, 1, 22050, 16, { 1, 0, 2, 0 });
    auto noData = good;
    // The 12-byte RIFF header and the 24-byte format chunk make 36 bytes, so the file ends right
    // before its data chunk.
    noData.resize(36);
    auto badFormat = pcmFile(2, 1, 22050, 16, { 1, 0 });
    auto noChannels = pcmFile(1, 0, 22050, 16, { 1, 0 });
    auto zeroRate = pcmFile(1, 1, 0, 16, { 1, 0 });
    auto oddBits = pcmFile(1, 1, 22050, 12, { 1, 0 });
    auto notRiff = good;
    notRiff[0] = 'X';
    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        { "empty", {} },
        { "not RIFF", notRiff },
        { "no data chunk", noData },
        { "compressed format", badFormat },
        { "no channels", noChannels },
        { "zero rate", zeroRate },
        { "12-bit", oddBits },
        { "header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = WavFile::read(c.bytes, "x");
        EXPECT_FALSE(clip.ok());
    }
}

TEST(WavFile, TruncatedDataKeepsWholeFrames)
{
    auto bytes = pcmFile(1, 2, 22050, 16, { 0, 0x40, 0, 0x40, 0, 0x20, 0, 0x20 });
    bytes.resize(bytes.size() - 3); // Cut into the second frame; the size field still claims two.
    auto clip = WavFile::read(bytes, "cut");
    ASSERT_TRUE(clip.ok());
    // Eight data bytes less 3 leave 5: one whole 4-byte frame, and a stray byte that is dropped.
    EXPECT_EQ((*clip)->frameCount(), 1u);
}
