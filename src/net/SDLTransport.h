#pragma once

#include <SDL/SDL_net.h>

#include "net/Transport.h"

// A TCP connection through SDL_net, read through a socket set of one that is polled without
// waiting, so the main loop never blocks on the network.
class SDLTransport : public Transport {
 public:
  SDLTransport();
  ~SDLTransport() override;
  SDLTransport(const SDLTransport&) = delete;
  SDLTransport& operator=(const SDLTransport&) = delete;

  int Open(const std::string& host, uint16_t port) override;
  void Close() override;
  int Receive(uint8_t* buffer, size_t capacity) override;
  bool Send(const uint8_t* bytes, size_t count) override;
  bool FailedConnecting() const override { return failedConnecting_; }
  const std::string& Error() const override { return error_; }

 private:
  void Fail(const char* call);

  TCPsocket socket_ = nullptr;
  SDLNet_SocketSet set_ = nullptr;
  std::string error_;
  bool failedConnecting_ = false;
};
