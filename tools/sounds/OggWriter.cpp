/*
 * Encodes a track as an Ogg Vorbis file. Samples go in chunks to the Vorbis analysis, finished
 * blocks become packets, and the Ogg stream gathers packets into pages that are written to disk.
 * The three header packets must come first, and a zero-length submission after the last sample
 * tells the encoder to finish. A single ok flag stops every loop at the first failed write.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace sounds {
namespace {

// Owns the libvorbis and libogg state, so each return path cleans up. The dsp state points at info
// and the block at dsp, so an Encoder must stay where it was built.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are all initialised; until then the destructor leaves them
    // alone.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            // Teardown runs in reverse order of setup, with info last because the others depend on
            // it.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool writePage(FILE* out, const ogg_page& page) {
    return fwrite(page.header, 1, page.header_len, out) == size_t(page.header_len) &&
           fwrite(page.body, 1, page.body_len, out) == size_t(page.body_len);
}

}  // namespace

bool writeOggVorbis(const std::string& path, const Track& track, uint32_t serial, float quality,
                    const std::string& title) {
    Encoder enc;
    // Settings the encoder rejects end here, before any output file is opened.
    if (vorbis_encode_init_vbr(&enc.info, track.channels(), kSampleRate, quality) != 0) {
        fprintf(stderr, "sounds: the encoder refuses %d channels at quality %.2f\n", track.channels(), quality);
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "TITLE", title.c_str());
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, int(serial));
    enc.dspReady = true;

    FILE* out = fopen(path.c_str(), "wb");
    if (!out) {
        fprintf(stderr, "sounds: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = true;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codeHeader);
    ogg_page page;
    // The audio must start on a fresh page.
    while (ok && ogg_stream_flush(&enc.stream, &page) != 0) ok = writePage(out, page);

    const int chunk = 4096;
    int done = 0;
    bool ended = false;
    while (ok && !ended) {
        // For 10000 frames the counts are 4096, 4096, 1808 and then 0. An empty track gets 0 at
        // once and goes straight to finishing.
        int count = std::min(chunk, track.frames() - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, count);
            for (int f = 0; f < count; ++f)
                for (int c = 0; c < track.channels(); ++c)
                    buffer[c][f] = std::clamp(track.sample(done + f, c), -1.0f, 1.0f);
            vorbis_analysis_wrote(&enc.dsp, count);
            done += count;
        } else {
            // Zero marks the end of input, which lets the encoder release its remaining blocks and
            // flag the last packet.
            vorbis_analysis_wrote(&enc.dsp, 0);
        }
        while (ok && vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
                ogg_stream_packetin(&enc.stream, &packet);
                // Unlike flush, pageout hands over a page only when enough data has gathered,
                // which keeps page overhead low.
                while (ok && ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = writePage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (count <= 0 && !ended) {
            // Everything is handed over; push out whatever the stream still holds.
            while (ok && ogg_stream_flush(&enc.stream, &page) != 0) {
                ok = writePage(out, page);
                if (ogg_page_eos(&page)) ended = true;
            }
            ended = true;
        }
    }
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    if (fclose(out) != 0) ok = false;
    if (!ok) fprintf(stderr, "sounds: writing %s failed\n", path.c_str());
    return ok;
}

}  // namespace sounds
