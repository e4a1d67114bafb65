/*
 * Reads the music list once, at construction, into a map from id to file names, and answers
 * lookups from that map. The folders are set before Load runs, so they hold even when the XML is
 * missing. GetFileName relies on GetEntry to tell an unknown id.
 */
#include "sound/MusicList.h"

#include "Config.h"
#include "Logger.h"
#include "xml.h"

cMusicList::cMusicList() : mp3Path_(MULPATH + "music/digital/"), midiPath_(MULPATH + "music/") { Load(); }

void cMusicList::Load() {
  XML::Parser parser;
  XML::Node* list = parser.LoadElement("./xml/MusicList.xml", "MUSICLIST");
  if (!list) {
    pLog.Write("Couldn't load MusicList");
    return;
  }
  // A path from the XML replaces the default whole; MULPATH is not put in front of it.
  if (XML::Node* path = list->FindNode("MP3PATH")) mp3Path_ = path->AsString();
  if (XML::Node* path = list->FindNode("MIDIPATH")) midiPath_ = path->AsString();
  // FindNode gives null past the last MUSIC element, which ends the loop.
  for (int i = 0; XML::Node* music = list->FindNode("MUSIC", i); ++i) {
    XML::Node* id = music->FindNode("ID");
    XML::Node* loop = music->FindNode("LOOP");
    MusicListEntry entry{music->FindString("MP3"), music->FindString("MIDI"), music->FindString("OGG"),
                         loop ? loop->AsInteger() : 0};
    entries_.emplace(id ? id->AsInteger() : 0, entry);  // a repeated id keeps its first entry
  }
}

const MusicListEntry* cMusicList::GetEntry(int32_t id) const {
  auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : &found->second;
}

std::string cMusicList::GetFileName(int32_t id, int32_t type) const {
  const MusicListEntry* entry = GetEntry(id);
  if (!entry) return "";
  switch (type) {
    case kMidi: return entry->midi;
    case kMp3: return entry->mp3;
    case kOgg: return entry->ogg;
    default: return "";
  }
}
