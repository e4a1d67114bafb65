// quarn-testshard: the demo shard on 127.0.0.1 for the run command and the tests that drive the
// program from outside. It plays the login (two shards, the account's characters and three
// cities, creation accepted), then the demo world at the start position of ./xml/config.xml,
// until the client leaves the world or a bound is reached, and ends.
//
//   quarn-testshard [--port N] [--account NAME] [--password WORD] [--time-limit SECONDS]
//                   [--max-packets N] [--record FILE] [--vanish-after SECONDS] [--dialog NAME]...
//
// --port: PORT of the settings when not given; the relay keeps the connection or asks for a
//   new one as IS_RUNUO says, so it matches a client with the same settings.
// --account, --password: the one account that is admitted; any other name or password is
//   denied (0x82), and the client may try again. Without them every account comes in.
// --time-limit (600), --max-packets (100000): the shard ends when either is reached.
// --record: writes what the client sends, a packet a line (testshard/ClientRecord.h).
// --vanish-after: the shard goes away that long after the player entered the world.
// --dialog buy|sell|trade|gump: opens the dialog as soon as the player is in the world; in the
//   world, saying the word opens it too.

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
  fprintf(stderr,
          "usage: quarn-testshard [--port N] [--account NAME] [--password WORD] [--time-limit SECONDS]\n"
          "                       [--max-packets N] [--record FILE] [--vanish-after SECONDS] [--dialog NAME]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Config::Load();
  long port = PORT;
  long seconds = 600;
  long vanish = -1;
  long maxPackets = 100000;
  const char* record = nullptr;
  testshard::DemoPlay play;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!strcmp(argv[i], "--port") && hasValue && ReadNumber(argv[i + 1], 1, 65535, &port)) {
      ++i;
    } else if (!strcmp(argv[i], "--time-limit") && hasValue && ReadNumber(argv[i + 1], 1, 86400, &seconds)) {
      ++i;
    } else if (!strcmp(argv[i], "--vanish-after") && hasValue && ReadNumber(argv[i + 1], 0, 86400, &vanish)) {
      ++i;
    } else if (!strcmp(argv[i], "--max-packets") && hasValue && ReadNumber(argv[i + 1], 1, 100000000, &maxPackets)) {
      ++i;
    } else if (!strcmp(argv[i], "--record") && hasValue) {
      record = argv[++i];
    } else if (!strcmp(argv[i], "--account") && hasValue) {
      play.account.name = argv[++i];
    } else if (!strcmp(argv[i], "--password") && hasValue) {
      play.account.password = argv[++i];
    } else if (!strcmp(argv[i], "--dialog") && hasValue && testshard::DialogNamed(argv[i + 1])) {
      play.dialogs.push_back(*testshard::DialogNamed(argv[++i]));
    } else {
      return Usage();
    }
  }

  try {
    testshard::TestShard shard(static_cast<uint16_t>(port));
    testshard::RecordFile recordFile;
    if (record && !recordFile.Open(record)) {
      fprintf(stderr, "quarn-testshard: cannot write %s\n", record);
      return 1;
    }
    long heard = 0;
    shard.SetRecorder([&](const testshard::ClientPacket& packet) {
      recordFile.Write(packet);
      if (++heard == maxPackets) shard.SetEndOfPlay(std::chrono::steady_clock::now());
    });
    play.login.newConnection = IS_RUNUO == 0;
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
    printf("Test shard: the client has left, the shard went away or a bound was reached\n");
  } catch (const std::runtime_error& error) {
    fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
