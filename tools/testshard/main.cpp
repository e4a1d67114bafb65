// quarn-testshard: the demo shard on 127.0.0.1 for the run command and the tests that drive the
// program from outside. It plays the login (two shards, the account's characters and three
// cities, creation accepted), then the demo world at the start position of ./xml/config.xml,
// until the client leaves the world or the time limit passes, and ends.
//
//   quarn-testshard [--port N] [--time-limit SECONDS] [--record FILE] [--vanish-after SECONDS]
//
// The port defaults to PORT of the settings; the relay keeps the connection or asks for a new
// one as IS_RUNUO says, so it matches a client with the same settings. The one account is LOGIN
// with PASSWORD of the settings; any other name or password is denied. --record writes what the
// client sends, a packet a line (passwords blanked); --vanish-after makes the shard go away that
// long after the player entered the world.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "Config.h"
#include "testshard/ClientRecord.h"
#include "testshard/DemoPlay.h"
#include "testshard/TestShard.h"

namespace {

bool ReadNumber(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  const long number = strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < low || number > high) return false;
  *value = number;
  return true;
}

int Usage() {
  fprintf(stderr, "usage: quarn-testshard [--port N] [--time-limit SECONDS] [--record FILE] [--vanish-after SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Config::Load();
  long port = PORT;
  long seconds = 600;
  long vanish = -1;
  const char* record = nullptr;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!strcmp(argv[i], "--port") && hasValue && ReadNumber(argv[i + 1], 1, 65535, &port)) {
      ++i;
    } else if (!strcmp(argv[i], "--time-limit") && hasValue && ReadNumber(argv[i + 1], 1, 86400, &seconds)) {
      ++i;
    } else if (!strcmp(argv[i], "--vanish-after") && hasValue && ReadNumber(argv[i + 1], 0, 86400, &vanish)) {
      ++i;
    } else if (!strcmp(argv[i], "--record") && hasValue) {
      record = argv[++i];
    } else {
      return Usage();
    }
  }

  try {
    testshard::TestShard shard(static_cast<uint16_t>(port));
    testshard::RecordFile recordFile;
    if (record) {
      if (!recordFile.Open(record)) {
        fprintf(stderr, "quarn-testshard: cannot write %s\n", record);
        return 1;
      }
      shard.SetRecorder([&recordFile](const testshard::ClientPacket& packet) { recordFile.Write(packet); });
    }
    testshard::DemoPlay play;
    play.login.newConnection = IS_RUNUO == 0;
    play.account = {LOGIN, PASSWORD};
    play.x = STARTX;
    play.y = STARTY;
    play.timeLimit = std::chrono::seconds(seconds);
    if (vanish >= 0) play.vanishAfter = std::chrono::seconds(vanish);
    play.narrate = [](const std::string& line) {
      printf("Test shard: %s\n", line.c_str());
      fflush(stdout);
    };
    // A person chooses the shard and the character, so every step may take the whole time.
    shard.SetWaitLimit(play.timeLimit);
    printf("Test shard listening on 127.0.0.1:%u\n", shard.Port());
    fflush(stdout);
    if (!testshard::PlayDemo(shard, play)) {
      fprintf(stderr, "quarn-testshard: %s\n", shard.Error().c_str());
      return 1;
    }
    printf("Test shard: the client has left, the shard went away or the time limit has passed\n");
  } catch (const std::runtime_error& error) {
    fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
