#include "net/Client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ByteReader.h"
#include "Config.h"
#include "Logger.h"
#include "loaders/MapInfo.h"
#include "net/MapChange.h"
#include "net/Packet.h"
#include "net/PacketHandlers.h"
#include "net/PacketLengths.h"

namespace {

uint32_t gClientsBegun = 0;

}  // namespace

cClient::cClient(ErrorCallback onError)
    : OnError(onError),
      transport_(MakeTransport()),
      number_(++gClientsBegun),
      buffer_(kReceiveBufferSize),
      block_(kReceiveBufferSize) {
  Use use(*this);
  if (const MapInfoEntry* map = pMapInfoLoader.GetMapInfo(0)) SetMapFog(*map);
  printf("Connecting to %s:%d\n", SERVER.c_str(), PORT);
  if (!Connect(SERVER, static_cast<uint16_t>(PORT))) {
    pLog.Write("NET | Could not Connect");
    return;
  }
  SendSeed();
  SendAccountLogin();
}

cClient::~cClient() { CloseConnection(); }

bool cClient::Connect(const std::string& host, uint16_t port) {
  Use use(*this);  // a failure raises the error callback, which may disconnect
  CloseConnection();
  ++stream_;
  fill_ = 0;
  decompressor_ = DecompressingCopier();
  if (const int error = transport_->Open(host, port)) {
    // A connection that could not be made reaches the script (its error screen) before the log.
    const bool raiseFirst = transport_->FailedConnecting();
    const std::string line = transport_->Error();
    if (!raiseFirst) pLog.WriteString(line);
    RaiseError(error);
    if (raiseFirst) pLog.WriteString(line);
    return false;
  }
  connected_ = true;
  return true;
}

void cClient::CloseConnection() {
  if (transport_) transport_->Close();
  connected_ = false;
}

void cClient::Retire() {
  CloseConnection();
  retired_ = true;
}

void cClient::RaiseError(int code) {
  if (OnError) OnError(code);
}

void cClient::LoseConnection(const std::string& logLine) {
  if (!connected_) return;
  if (!logLine.empty()) pLog.WriteString(logLine);
  CloseConnection();
  RaiseError(kNetErrorConnect);
}

void cClient::Poll() {
  if (!connected_ || retired_) return;
  Use use(*this);
  size_t count = 0;
  bool failed = false;
  while (count < block_.size()) {
    const int received = transport_->Receive(block_.data() + count, block_.size() - count);
    if (received == 0) break;
    if (received < 0) {
      failed = true;
      break;
    }
    count += static_cast<size_t>(received);
  }
  // What arrived before the failure is still processed: it may say why the server closed.
  const uint32_t stream = stream_;
  if (count > 0) ProcessData(block_.data(), count);
  if (failed && stream == stream_) LoseConnection(transport_->Error());
}

void cClient::ProcessData(const uint8_t* bytes, size_t count) {
  Use use(*this);
  lastPacketId_ = 0xFF;
  // The whole call keeps the mode it began in: bytes that came with the relay are plain.
  const bool compressed = compression_;
  const uint32_t stream = stream_;
  while (count > 0 && stream == stream_ && !retired_) {
    // Decoding may yield up to four times its input, so the stream goes through the receive
    // buffer in slices, framed and dispatched as each slice fills it.
    size_t produced = buffer_.size() - fill_;
    size_t taken = count;
    if (compressed) {
      decompressor_.Copy(buffer_.data() + fill_, produced, bytes, taken);
    } else {
      produced = taken = std::min(produced, count);
      memcpy(buffer_.data() + fill_, bytes, produced);
    }
    fill_ += produced;
    bytes += taken;
    count -= taken;
    if (!DispatchBuffered(stream)) return;
  }
}

bool cClient::DispatchBuffered(uint32_t stream) {
  size_t offset = 0;
  // Every packet taken out leaves the buffer, also when its handler throws.
  struct Compact {
    cClient& client;
    const uint32_t stream;
    size_t& offset;
    ~Compact() {
      if (client.stream_ != stream) return;  // a reconnect has emptied the buffer
      std::copy(client.buffer_.begin() + offset, client.buffer_.begin() + client.fill_, client.buffer_.begin());
      client.fill_ -= offset;
    }
  } compact{*this, stream, offset};

  while (offset < fill_) {
    const PacketFrame frame = FramePacket(buffer_.data() + offset, fill_ - offset);
    if (frame.status == PacketFrame::Incomplete) break;
    if (frame.status == PacketFrame::Malformed) {
      // Nothing after this point can be framed again, so the connection ends here.
      pLog.Write("NET | Warning: lost packet stream: packet 0x%02X declares a length of %zu bytes",
                 buffer_[offset], frame.length);
      offset = fill_;
      LoseConnection("");
      return false;
    }
    const size_t start = offset;
    offset += frame.length;
    Dispatch(buffer_.data() + start, frame.length, fill_ - start);
    if (stream != stream_ || retired_) return false;
  }
  return true;
}

void cClient::Dispatch(const uint8_t* bytes, size_t length, size_t buffered) {
  const uint8_t id = bytes[0];
  if (const PacketHandler handler = PacketHandlers()[id]) {
    ByteReader packet(bytes, length);
    handler(*this, packet);
    if (packet.Failed()) {
      pLog.Write("NET | Packet 0x%02X (%zu bytes) ended before its field at offset %zu", id, length,
                 packet.FailOffset());
    }
  } else {
    printf("Unknown Packet: %x (%zu bytes), position %zu (last packet: %x)\n", id, length, buffered,
           lastPacketId_);
  }
  lastPacketId_ = id;
}

void cClient::Send(size_t count, const void* bytes) {
  if (!bytes || !connected_) return;
  Use use(*this);  // a failure raises the error callback, which may disconnect
  if (!transport_->Send(static_cast<const uint8_t*>(bytes), count)) LoseConnection(transport_->Error());
}

void cClient::Send(const cPacket& packet) { Send(packet.Length(), packet.Data()); }

void cClient::SendSeed() {
  const uint32_t key = static_cast<uint32_t>(CLIENT_KEY);
  const uint8_t seed[] = {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key >> 16),
                          static_cast<uint8_t>(key >> 24)};
  Send(sizeof(seed), seed);
}

void cClient::PutAccount(cPacket& packet) {
  packet.PutText(LOGIN, kAccountFieldWidth);
  packet.PutText(PASSWORD, kAccountFieldWidth);
}

void cClient::SendAccountLogin() {
  cPacket packet;
  packet.Begin(0x80);
  PutAccount(packet);
  packet.PutByte(0x01);
  Send(packet);
}

void cClient::SendGameLogin(uint32_t key) {
  cPacket packet;
  packet.Begin(0x91);
  packet.PutU32(key);
  PutAccount(packet);
  Send(packet);
}

void cClient::FollowRelay(const uint8_t address[4], uint16_t port, uint32_t key) {
  char host[16];
  snprintf(host, sizeof(host), "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
  printf("Relay: %s:%u\n", host, port);
  compression_ = true;
  if (!IS_RUNUO) {
    const bool sameHost = address[0] == 0xFF && address[1] == 0xFF && address[2] == 0xFF && address[3] == 0xFF;
    // Connect has reported its failure already; the relay only adds its own line.
    if (!Connect(sameHost ? SERVER : std::string(host), port ? port : static_cast<uint16_t>(PORT))) {
      pLog.Write("NET | Could not Reconnect");
      return;
    }
    SendSeed();
  }
  SendGameLogin(key);
}

void cClient::PauseReceived() {
  if (!OnStartGame || started_) return;
  started_ = true;
  OnStartGame();
}
