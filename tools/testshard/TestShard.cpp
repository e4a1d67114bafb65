/*
 * Holds one non-blocking loopback connection and talks to it from the caller's thread. Reads go
 * through Buffer, which gathers bytes in incoming_, and whole packets are cut off its front;
 * writes are joined, coded if asked, and pushed out by SendRaw. Both directions wait in WaitFor,
 * which runs the pump and keeps to a deadline fixed when the step begins. A failure leaves its
 * text in error_, which a later success does not clear.
 */
#include "testshard/TestShard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "net/PacketLengths.h"
#include "testshard/HuffmanEncoder.h"

namespace testshard {

namespace {

using Clock = std::chrono::steady_clock;

// Without this a read or send that cannot go on would block, and neither the pump nor the deadline
// would get a turn. The flags already set are kept.
void MakeNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

TestShard::TestShard(uint16_t port) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error(std::string("test shard: socket: ") + strerror(errno));
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  // getsockname writes the bound address back, so that a port of 0 turns into the one the system
  // picked.
  socklen_t size = sizeof(address);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) < 0 || listen(listener_, 4) < 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) < 0) {
    // The text is taken before close() can change errno. The destructor does not run when a
    // constructor throws, so the listener is closed here.
    const std::string why = strerror(errno);
    close(listener_);
    throw std::runtime_error("test shard: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + why);
  }
  MakeNonBlocking(listener_);
  port_ = ntohs(address.sin_port);
}

TestShard::~TestShard() {
  CloseConnection();
  close(listener_);
}

// The nearer of the two limits: with 5000 ms allowed and the play ending in 2000 ms, the step gets
// 2000 ms.
std::chrono::steady_clock::time_point TestShard::StepDeadline() const {
  return std::min(Clock::now() + waitLimit_, endOfPlay_);
}

bool TestShard::Fail(const std::string& why) {
  error_ = why;
  return false;
}

// Polls before it looks at the clock, so data already there is taken even when the deadline has
// passed. With a pump each poll lasts 1 ms at most, to let the client run between polls; without
// one a single poll covers the time left. A hang-up counts as Ready, and the recv that follows
// finds the end.
TestShard::Wait TestShard::WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    if (pump_) pump_();
    pollfd entry{fd, events, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int slice = pump_ ? 1 : static_cast<int>(std::max<long long>(left, 0));
    const int ready = poll(&entry, 1, slice);
    if (ready > 0) return (entry.revents & (POLLERR | POLLNVAL)) ? Wait::Failed : Wait::Ready;
    if (ready < 0 && errno != EINTR) return Wait::Failed;
    if (Clock::now() >= deadline) return Wait::TimedOut;
  }
}

bool TestShard::Accept() {
  CloseConnection();
  if (WaitFor(listener_, POLLIN, StepDeadline()) != Wait::Ready) return Fail("no client connected");
  connection_ = accept(listener_, nullptr, nullptr);
  if (connection_ < 0) return Fail(std::string("accept: ") + strerror(errno));
  MakeNonBlocking(connection_);
  return true;
}

// Unread bytes go with the connection, so the next one starts at its own seed. The compression
// setting and the recorded seeds and packets stay.
void TestShard::CloseConnection() {
  if (connection_ >= 0) close(connection_);
  connection_ = -1;
  peerClosed_ = false;
  incoming_.clear();
}

// Bytes already buffered count first, so packets that arrived whole can still be read after the
// client has closed. A time-out leaves the partial bytes in place for the next read.
bool TestShard::Buffer(size_t count, Clock::time_point deadline) {
  timedOut_ = false;
  while (incoming_.size() < count) {
    if (connection_ < 0) return Fail("no connection");
    if (peerClosed_) return Fail("the client closed the connection");
    const Wait wait = WaitFor(connection_, POLLIN, deadline);
    if (wait == Wait::TimedOut) {
      timedOut_ = true;
      return Fail("timed out waiting for the client");
    }
    uint8_t chunk[4096];
    const ssize_t got = recv(connection_, chunk, sizeof(chunk), 0);
    if (got > 0) {
      incoming_.insert(incoming_.end(), chunk, chunk + got);
    } else if (got == 0 || wait == Wait::Failed || (errno != EAGAIN && errno != EINTR)) {
      // EAGAIN and EINTR only lead to another wait; the rest ends the connection, and the next
      // pass of the loop reports it.
      peerClosed_ = true;
    }
  }
  return true;
}

// The bytes 78 56 34 12 give 0x12345678. The last byte is widened to unsigned before its shift, as
// its top bit would not fit an int.
bool TestShard::ReadSeed(uint32_t* seed) {
  if (!Buffer(4, StepDeadline())) return false;
  *seed = incoming_[0] | incoming_[1] << 8 | incoming_[2] << 16 | static_cast<uint32_t>(incoming_[3]) << 24;
  incoming_.erase(incoming_.begin(), incoming_.begin() + 4);
  seeds_.push_back(*seed);
  return true;
}

bool TestShard::ReadPacket(ClientPacket* packet) { return ReadPacketBy(StepDeadline(), packet); }

// The quiet time covers the whole packet, not just its first byte. A time-out caused by the end of
// play counts as Ended.
TestShard::Heard TestShard::Listen(ClientPacket* packet, std::chrono::milliseconds quiet) {
  if (ReadPacketBy(std::min(Clock::now() + quiet, endOfPlay_), packet)) return Heard::Packet;
  return timedOut_ && !PlayOver() ? Heard::Quiet : Heard::Ended;
}

// The id alone gives a fixed length; a variable packet needs two more bytes, a big-endian length
// that counts the id and itself, so 00 0C means 12 bytes in all. Nothing leaves the buffer until
// the whole packet is there.
bool TestShard::ReadPacketBy(Clock::time_point deadline, ClientPacket* packet) {
  if (!Buffer(1, deadline)) return false;
  size_t length = PacketLength(incoming_[0]);
  if (length == kVariablePacketLength) {
    if (!Buffer(3, deadline)) return false;
    length = static_cast<size_t>(incoming_[1]) << 8 | incoming_[2];
    if (length < 3) return Fail("the client sent a variable packet of length " + std::to_string(length));
  }
  if (!Buffer(length, deadline)) return false;
  ClientPacket read;
  read.bytes.assign(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(length));
  incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(length));
  received_.push_back(read);
  if (recorder_) recorder_(read);
  // Moved last, because the record and the recorder still need the bytes.
  if (packet) *packet = std::move(read);
  return true;
}

// A packet with another id is consumed and recorded all the same, but not handed to the caller.
bool TestShard::Expect(uint8_t id, ClientPacket* packet) {
  ClientPacket read;
  if (!ReadPacket(&read)) return false;
  if (read.Id() != id) {
    char why[96];
    snprintf(why, sizeof(why), "expected packet 0x%02X, the client sent 0x%02X", id, read.Id());
    return Fail(why);
  }
  if (packet) *packet = std::move(read);
  return true;
}

bool TestShard::Send(const std::vector<uint8_t>& packet) { return SendBatch({packet}); }

bool TestShard::SendBatch(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint8_t> plain;
  // Joined before coding, so the batch is compressed as one run.
  for (const auto& packet : packets) plain.insert(plain.end(), packet.begin(), packet.end());
  return SendRaw(compression_ ? HuffmanCompress(plain) : plain);
}

bool TestShard::SendRaw(const std::vector<uint8_t>& bytes) {
  const Clock::time_point deadline = StepDeadline();
  size_t sent = 0;
  while (sent < bytes.size()) {
    if (connection_ < 0) return Fail("no connection");
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE, where SIGPIPE would end the
    // process. A partial send goes on from `sent`, under the same deadline.
    const ssize_t n = send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (errno == EAGAIN || errno == EINTR) {
      if (WaitFor(connection_, POLLOUT, deadline) != Wait::Ready) return Fail("timed out sending to the client");
    } else {
      peerClosed_ = peerClosed_ || errno == EPIPE || errno == ECONNRESET;
      return Fail(std::string("send: ") + strerror(errno));
    }
  }
  return true;
}

}  // namespace testshard
