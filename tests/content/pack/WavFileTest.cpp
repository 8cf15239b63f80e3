// WAV files in and out of the pack: what the writer makes reads back, damage is refused.
#include "content/pack/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A RIFF WAVE file from its parts, sizes filled in; the format chunk may claim a size of its own.
std::vector<std::uint8_t> wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
    std::uint16_t bits, std::vector<std::uint8_t> const& data, std::uint32_t claimedFormatSize = 0)
{
    std::vector<std::uint8_t> out;
    // RIFF numbers are little-endian, so the low byte goes first: 44100, or 0xAC44, is written as
    // 44 AC 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8)
            out.push_back(std::uint8_t(v >> s));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tagOf = [&](char const* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(t[i]));
    };
    tagOf("RIFF");
    // Counts everything after this field: the WAVE tag, then each chunk's 8-byte header and body,
    // with LIST's 3 bytes padded to 4. Four data bytes give 4 + 24 + 12 + 8 + 4 = 52.
    u32(std::uint32_t(4 + 8 + 16 + 8 + 4 + 8 + data.size()));
    tagOf("WAVE");
    tagOf("fmt ");
    // A nonzero claim changes only this number; the 16 bytes that follow stay the same, so the
    // header can contradict the file.
    u32(claimedFormatSize != 0 ? claimedFormatSize : 16);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(std::uint16_t(channels * bits / 8));
    u16(bits);
    // An odd-sized chunk the reader must skip, padding included.
    tagOf("LIST");
    u32(3);
    out.insert(out.end(), { 'a', 'b', 'c', 0 });
    tagOf("data");
    u32(std::uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

TEST(WavFile, WritesSixteenBitThatReadsBack)
{
    content::PcmAudio audio;
    audio.sampleRate = 44100;
    audio.channels = 2;
    audio.samples = { 0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f };
    auto const bytes = content::WavFile::encode(audio);
    // 44 is the 12-byte RIFF start, 8 + 16 for the format chunk and 8 for the data header. Six
    // samples of 2 bytes bring it to 56.
    EXPECT_EQ(bytes.size(), 44u + audio.samples.size() * 2);
    auto const back = content::WavFile::decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->sampleRate, 44100);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->samples.size(), audio.samples.size());
    std::vector<float> const expected { 0.0f, 1.0f, -1.0f, 0.5f, 1.0f, -0.25f }; // Clipped at full scale.
    // The tolerance is two 16-bit steps, which leaves room for rounding and for scaling by 32767
    // or 32768.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(back->samples[i], expected[i], 1.0 / 16384) << i;

    std::filesystem::path const path
        = std::filesystem::temp_directory_path() / ("content_wav_" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(content::WavFile::write(path, audio).ok());
    auto const read = content::WavFile::read(path);
    ASSERT_TRUE(read.ok());
    // Exact equality holds because both sides decode the same encoded samples, so rounding has
    // already happened.
    EXPECT_EQ(read->samples, back->samples);
    std::filesystem::remove(path);
}

TEST(WavFile, RefusesDamagedOrUnsupportedFiles)
{
    std::vector<std::uint8_t> const good = wave(1, 1, 22050, 16, { 1, 2, 3, 4 });
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    auto noData = good;
    // Keeps the RIFF start and the whole format chunk, 36 bytes, and cuts LIST and data. The RIFF
    // size still claims the old length.
    noData.resize(12 + 8 + 16);
    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
    };
    // The oversized claim sits just below the signed 32-bit limit: added to the chunk body's
    // position, 20, it gives 2147483652, past 2147483647, so a reader that adds in signed 32 bits
    // would overflow before it could compare.
    Case const cases[] = {
        { "empty", {} },
        { "not RIFF", wrongMagic },
        { "chunk larger than the file", wave(1, 1, 22050, 16, { 1, 2, 3, 4 }, 0x7FFFFFF0u) },
        { "no data chunk", noData },
        { "twelve bits", wave(1, 1, 22050, 12, { 0, 0 }) },
        { "compressed", wave(2, 1, 22050, 4, { 0, 0 }) },
        { "no sample rate", wave(1, 1, 0, 16, { 0, 0 }) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const audio = content::WavFile::decode(c.bytes);
        // Must stop here on success, since the next line reads the error, which exists only for a
        // failed result.
        ASSERT_FALSE(audio.ok());
        EXPECT_FALSE(audio.error().message.empty());
    }
    // A file that can't be opened is reported through the result as well, not by an exception.
    EXPECT_FALSE(content::WavFile::read("/nonexistent/folder/song.wav").ok());
}
