#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testshard {

// One packet the client sent, id at offset 0.
struct ClientPacket {
  std::vector<uint8_t> bytes;
  uint8_t Id() const { return bytes.empty() ? 0 : bytes[0]; }
};

// The server side of the game protocol on the loopback interface, driven step by step by a
// test or by the demo. It listens on 127.0.0.1 only, every wait ends after the wait limit, and
// it speaks to one connection at a time. Client packets are framed by the protocol's length
// table; what the shard sends is Huffman-coded once compression is on.
//
// A client in the same thread is kept running by the pump: the shard calls it over and over
// while it waits, so a test can poll its client there.
class TestShard {
 public:
  // Listens at `port`, or at a free port when it is 0. Throws std::runtime_error when the
  // port cannot be had.
  explicit TestShard(uint16_t port = 0);
  ~TestShard();
  TestShard(const TestShard&) = delete;
  TestShard& operator=(const TestShard&) = delete;

  uint16_t Port() const { return port_; }
  void SetWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }
  // No wait goes past this moment, whatever the wait limit.
  void SetEndOfPlay(std::chrono::steady_clock::time_point end) { endOfPlay_ = end; }
  void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }

  // Each step returns false when it failed or ran out of time; Error() then says why.
  // Takes the next connection; the one before is closed.
  bool Accept();
  // The 4-byte seed that starts a connection (little-endian); every seed is also recorded.
  bool ReadSeed(uint32_t* seed);
  // The next whole packet; every packet read is also recorded.
  bool ReadPacket(ClientPacket* packet);
  // The next packet, which must have this id.
  bool Expect(uint8_t id, ClientPacket* packet = nullptr);
  // What a wait of at most `quiet` for the next packet brought. Ended: the client closed the
  // connection, the play's end has come, or the bytes cannot be read (Error() says which).
  enum class Heard { Packet, Quiet, Ended };
  Heard Listen(ClientPacket* packet, std::chrono::milliseconds quiet);
  // Each packet read is also handed to the recorder, as it is read.
  void SetRecorder(std::function<void(const ClientPacket&)> recorder) { recorder_ = std::move(recorder); }

  void SetCompression(bool on) { compression_ = on; }
  bool Compression() const { return compression_; }
  // One packet or several, with one flush after them when compressing.
  bool Send(const std::vector<uint8_t>& packet);
  bool SendBatch(const std::vector<std::vector<uint8_t>>& packets);
  // These bytes as they stand, never coded.
  bool SendRaw(const std::vector<uint8_t>& bytes);
  void CloseConnection();

  bool ClientClosed() const { return peerClosed_; }
  bool PlayOver() const { return std::chrono::steady_clock::now() >= endOfPlay_; }
  const std::vector<ClientPacket>& Received() const { return received_; }
  const std::vector<uint32_t>& Seeds() const { return seeds_; }
  const std::string& Error() const { return error_; }

 private:
  enum class Wait { Ready, TimedOut, Failed };
  Wait WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline);
  // Reads until `count` bytes are buffered; false on close, failure or time-out.
  bool Buffer(size_t count, std::chrono::steady_clock::time_point deadline);
  bool ReadPacketBy(std::chrono::steady_clock::time_point deadline, ClientPacket* packet);
  std::chrono::steady_clock::time_point StepDeadline() const;
  bool Fail(const std::string& why);

  int listener_ = -1;
  int connection_ = -1;
  uint16_t port_ = 0;
  std::chrono::milliseconds waitLimit_{5000};
  std::chrono::steady_clock::time_point endOfPlay_ = std::chrono::steady_clock::time_point::max();
  std::function<void()> pump_;
  std::function<void(const ClientPacket&)> recorder_;
  bool compression_ = false;
  bool peerClosed_ = false;
  bool timedOut_ = false;  // the last failed read ran out of time
  std::deque<uint8_t> incoming_;
  std::vector<uint32_t> seeds_;
  std::vector<ClientPacket> received_;
  std::string error_;
};

}  // namespace testshard
