// quarn-testshard: a loopback game server for the demo. It plays one login (shard list, relay,
// character list, login confirmation at the start position of ./xml/config.xml), then records
// what the client sends, acknowledging each step, until the client leaves or the time limit
// passes, and ends.
//
//   quarn-testshard [--port N] [--time-limit SECONDS]
//
// The port defaults to PORT of the settings; the relay keeps the connection or asks for a new
// one as IS_RUNUO says, so it matches a client with the same settings.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "Config.h"
#include "testshard/LoginPlay.h"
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
  fprintf(stderr, "usage: quarn-testshard [--port N] [--time-limit SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Config::Load();
  long port = PORT;
  long seconds = 600;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!strcmp(argv[i], "--port") && hasValue && ReadNumber(argv[i + 1], 1, 65535, &port)) {
      ++i;
    } else if (!strcmp(argv[i], "--time-limit") && hasValue && ReadNumber(argv[i + 1], 1, 86400, &seconds)) {
      ++i;
    } else {
      return Usage();
    }
  }

  try {
    testshard::TestShard shard(static_cast<uint16_t>(port));
    testshard::DemoPlay play;
    play.login.newConnection = IS_RUNUO == 0;
    play.x = STARTX;
    play.y = STARTY;
    play.z = STARTZ;
    play.timeLimit = std::chrono::seconds(seconds);
    // A person chooses the shard and the character, so every step may take the whole time.
    shard.SetWaitLimit(play.timeLimit);
    printf("Test shard listening on 127.0.0.1:%u\n", shard.Port());
    fflush(stdout);
    if (!testshard::PlayDemo(shard, play)) {
      fprintf(stderr, "quarn-testshard: %s\n", shard.Error().c_str());
      return 1;
    }
    printf("Test shard: the client has left or the time limit has passed\n");
  } catch (const std::runtime_error& error) {
    fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
