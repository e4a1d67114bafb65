#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// One note of a MIDI melody: a key (60 is middle C) held for a number of quarter notes.
struct MidiNote {
  uint8_t key;
  uint8_t quarters;
};

// A format-0 MIDI file: one track, 96 ticks to the quarter note, a piano playing the notes.
std::vector<uint8_t> MidiFile(const std::vector<MidiNote>& notes);
// Silent MPEG-1 Layer III frames, mono at 44100 Hz and 64 kbit/s (about 26 ms each).
std::vector<uint8_t> SilentMp3(int frames);
// An Ogg Vorbis file of a quiet tone, mono at 22050 Hz; false with the reason when the
// encoder refuses.
bool OggTone(double seconds, std::vector<uint8_t>& out, std::string& error);

// One MUSIC element of xml/MusicList.xml; empty names and a missing id are left out.
struct MusicListItem {
  int id = -1;  // -1: no ID element
  std::string mp3, midi, ogg;
  int loop = 0;
};
// The text of xml/MusicList.xml; empty folders are left out.
std::string MusicListXml(const std::vector<MusicListItem>& items, const std::string& mp3Path = "",
                         const std::string& midiPath = "");

}  // namespace datawriter
