// Sound files made by the tests: WAV byte by byte and Ogg Vorbis with libvorbis's encoder.
#include "sound_test_data.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace soundtest {

namespace {

// Builds sound files in memory as byte strings, all from one 440 Hz sine tone. The WAV path
// appends little-endian fields to strings and nests them, so that each length is taken from a part
// that is already complete. The Ogg path feeds the tone to libvorbis in chunks, collects the
// packets in an Ogg stream and appends the pages that come out. The encoder's states are set up in
// order of dependence and cleared in reverse. The last function picks the SDL audio driver through
// the environment.
void le16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void le32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Depends only on the frame index, so chunks made one after another join without a jump. The peak
// of 0.5 becomes about 16383 as a 16-bit sample.
float tone(int frame, int rate) {
    return 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(frame) / static_cast<float>(rate));
}

}  // namespace

std::string makeWav(int channels, int rate, int frames, bool chunkBetween, bool withData) {
    std::string fmt;
    le16(fmt, 1);
    le16(fmt, static_cast<unsigned>(channels));
    le32(fmt, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    le32(fmt, static_cast<std::uint32_t>(rate * channels * 2));
    le16(fmt, static_cast<unsigned>(channels * 2));
    le16(fmt, 16);
    std::string data;
    for (int f = 0; f < frames; f++)
        for (int c = 0; c < channels; c++) le16(data, static_cast<unsigned>(static_cast<std::int16_t>(tone(f, rate) * 32767)));

    std::string body = "WAVE";
    body += "fmt ";
    le32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    if (chunkBetween) {
        body += "LIST";
        le32(body, 4);
        body += "INFO";
    }
    if (withData) {
        body += "data";
        le32(body, static_cast<std::uint32_t>(data.size()));
        body += data;
    }
    std::string file = "RIFF";
    // The size leaves out the tag and the size field themselves: one mono frame gives 4 + 24 + 10
    // = 38 in a file of 46 bytes.
    le32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

std::string makeOgg(int channels, int rate, int frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string out;
    auto writePage = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing ends the page even when it is not full, because Vorbis audio has to begin on a
    // fresh page after the three headers.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    // Takes out the blocks that are ready. A page comes out only once enough packets have
    // gathered, so the remainder waits for the flush at the end.
    auto drain = [&]() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage(page);
            }
        }
    };
    const int chunk = 1024;
    for (int start = 0; start < frames; start += chunk) {
        const int n = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int i = 0; i < n; i++)
            for (int c = 0; c < channels; c++) buffer[c][i] = tone(start + i, rate);
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Zero samples mean the end of input: the encoder then releases its last blocks and marks the
    // final packet.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void useDummyAudio() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace soundtest
