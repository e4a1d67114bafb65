/*
 * Builds small music files in memory, byte by byte and without a codec, and the XML list that
 * names them. MidiFile assembles its track before the file, because the track chunk states its
 * length ahead of its data. MIDI stores numbers high byte first, hence the helpers that split them
 * by shifting.
 */
#include "datawriter/MusicWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

constexpr uint16_t kTicksPerQuarter = 96;
// Integer division drops the fraction: 9216000 / 44100 gives 208, the length of an unpadded frame
// with its 4 header bytes.
constexpr int kMp3FrameBytes = 144 * 64000 / 44100;  // no padding

void U16BE(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

void U32BE(std::vector<uint8_t>& out, uint32_t value) {
  U16BE(out, uint16_t(value >> 16));
  U16BE(out, uint16_t(value));
}

// MIDI's variable-length quantity: seven bits a byte, most significant first.
void Quantity(std::vector<uint8_t>& out, uint32_t value) {
  // Five groups of seven bits hold any 32-bit value. They are collected lowest first and written
  // back in reverse, with the top bit set on all but the last: 192, two quarter notes, becomes
  // 0x81 0x40, and 0 becomes a single zero byte.
  uint8_t bytes[5];
  int count = 0;
  do {
    bytes[count++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value);
  while (count > 1) out.push_back(uint8_t(bytes[--count] | 0x80));
  out.push_back(bytes[0]);
}

void Element(std::string& xml, const char* name, const std::string& value) {
  if (!value.empty()) xml += std::string("    <") + name + ">" + value + "</" + name + ">\n";
}

}  // namespace

std::vector<uint8_t> MidiFile(const std::vector<MidiNote>& notes) {
  std::vector<uint8_t> track = {0x00, 0xC0, 0x00};  // piano on channel 1
  for (const MidiNote& note : notes) {
    // Each event begins with its delay since the one before. The 0 here starts a note the moment
    // the previous one ends; the quantity after it is how long the key is held.
    track.insert(track.end(), {0x00, 0x90, note.key, 0x64});
    Quantity(track, uint32_t(note.quarters) * kTicksPerQuarter);
    track.insert(track.end(), {0x80, note.key, 0x40});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track

  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  // The header chunk's length: the three 16-bit values that follow.
  U32BE(file, 6);
  U16BE(file, 0);  // format 0
  U16BE(file, 1);  // one track
  U16BE(file, kTicksPerQuarter);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  U32BE(file, uint32_t(track.size()));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

std::vector<uint8_t> SilentMp3(int frames) {
  std::vector<uint8_t> file;
  for (int i = 0; i < frames; ++i) {
    // Sync, MPEG-1, Layer III, no CRC; 64 kbit/s, 44100 Hz, no padding; mono.
    file.insert(file.end(), {0xFF, 0xFB, 0x50, 0xC0});
    // Zeroed side information: no main data, every granule silent.
    file.insert(file.end(), size_t(kMp3FrameBytes - 4), 0);
  }
  return file;
}

std::string MusicListXml(const std::vector<MusicListItem>& items, const std::string& mp3Path,
                         const std::string& midiPath) {
  std::string xml = "<?xml version=\"1.0\" ?>\n<MUSICLIST>\n";
  if (!mp3Path.empty()) xml += "  <MP3PATH>" + mp3Path + "</MP3PATH>\n";
  if (!midiPath.empty()) xml += "  <MIDIPATH>" + midiPath + "</MIDIPATH>\n";
  for (const MusicListItem& item : items) {
    xml += "  <MUSIC>\n";
    if (item.id != -1) Element(xml, "ID", std::to_string(item.id));
    Element(xml, "MP3", item.mp3);
    Element(xml, "MIDI", item.midi);
    Element(xml, "OGG", item.ogg);
    // A number's text is never empty, so Element would not leave out a 0 by itself; the id above
    // needs its own test for the same reason.
    if (item.loop) Element(xml, "LOOP", std::to_string(item.loop));
    xml += "  </MUSIC>\n";
  }
  return xml + "</MUSICLIST>\n";
}

}  // namespace datawriter
