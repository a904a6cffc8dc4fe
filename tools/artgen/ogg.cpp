// Ogg Vorbis output for the long music tracks: a tenth of the size of the same PCM, and the
// streamed path that the game's music takes on the phones.

#include "artgen/audio.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace artgen {

namespace {

// Encodes one channel of float samples as Ogg Vorbis in memory and saves the bytes to a file.
// Samples enter the encoder in chunks and come out as blocks, which become packets, which are
// gathered into pages and appended to the output. The three header packets go ahead of all audio,
// and a write of zero samples ends the stream.
void append_page(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> ogg_vorbis_bytes(const Samples& s) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at quality 0.3. On failure only info has been set up, so it alone is
    // cleared, and the empty result tells the caller.
    if (vorbis_encode_init_vbr(&info, 1, RATE, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial number keeps the file the same every build

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces out even a part-filled page, so the audio starts on a fresh page after the
    // headers, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here: the block goes through the bitrate manager, which hands
            // packets out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append_page(out, page);
            }
        }
    };
    constexpr size_t CHUNK = 4096;
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
    for (size_t at = 0; at < s.size(); at += CHUNK) {
        const size_t n = std::min(CHUNK, s.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(s[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) append_page(out, page);

    // Torn down in reverse order of setup; info goes last because dsp refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool write_ogg(const std::string& path, const Samples& s) {
    const std::vector<std::uint8_t> b = ogg_vorbis_bytes(s);
    // Checked before opening, so a failed encode leaves an existing file as it was.
    if (b.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

}  // namespace artgen
