/*
 * Encodes a generated sine tone to Ogg Vorbis in memory with libvorbis and libogg. Samples go into
 * the analysis state, come out as blocks, become packets and are gathered into pages, whose bytes
 * are appended to the output. The three header packets have to enter the stream before any audio,
 * and a last write of zero samples makes the encoder release what it still holds.
 */
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

#include "datawriter/MusicWriter.h"

namespace datawriter {

namespace {

constexpr long kRate = 22050;

// The encoder's state from its set-up to its end.
struct VorbisEncoder {
  // The members are cleared in the reverse order of their set-up; info goes last because the
  // analysis state refers to it.
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set once the four other structures are initialised. Until then the destructor may clear only
  // info, as when the encoder refuses the settings.
  bool started = false;

  VorbisEncoder() { vorbis_info_init(&info); }
  ~VorbisEncoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
};

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  // A page only points into the stream's own buffers, so its bytes are copied before the next call
  // on the stream.
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves what the encoder has finished into pages; flush ends a page at once.
void DrainPages(VorbisEncoder& encoder, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&encoder.stream, &page) : ogg_stream_pageout(&encoder.stream, &page)) {
    Append(out, page);
  }
}

void DrainPackets(VorbisEncoder& encoder, std::vector<uint8_t>& out) {
  ogg_packet packet;
  while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
    // No packet is taken here: the block goes through the bitrate manager, which hands out the
    // packets in the inner loop.
    vorbis_analysis(&encoder.block, nullptr);
    vorbis_bitrate_addblock(&encoder.block);
    while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
      ogg_stream_packetin(&encoder.stream, &packet);
      DrainPages(encoder, out, false);
    }
  }
}

}  // namespace

bool OggTone(double seconds, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  VorbisEncoder encoder;
  if (vorbis_encode_init_vbr(&encoder.info, 1, kRate, 0.1f) != 0) {
    error = "the Vorbis encoder refuses mono at 22050 Hz";
    return false;
  }
  vorbis_comment_init(&encoder.comment);
  vorbis_analysis_init(&encoder.dsp, &encoder.info);
  vorbis_block_init(&encoder.dsp, &encoder.block);
  ogg_stream_init(&encoder.stream, 1);  // a fixed serial, so that the file is the same every time
  encoder.started = true;

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&encoder.stream, &header);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  DrainPages(encoder, out, true);  // the audio starts on a page of its own

  // One second makes 22050 samples. The whole tone is requested and submitted as a single buffer.
  const long frames = long(seconds * kRate);
  float** buffer = vorbis_analysis_buffer(&encoder.dsp, int(frames));
  for (long i = 0; i < frames; ++i) buffer[0][i] = 0.2f * float(sin(2 * M_PI * 440.0 * double(i) / kRate));
  vorbis_analysis_wrote(&encoder.dsp, int(frames));
  DrainPackets(encoder, out);
  vorbis_analysis_wrote(&encoder.dsp, 0);  // the end of the stream
  DrainPackets(encoder, out);
  // Forces out the last page, which is usually too short for the ordinary page-out to release.
  DrainPages(encoder, out, true);
  return true;
}

}  // namespace datawriter
