#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Error codes that the network client reports through its error callback.
enum NetError {
  kNetErrorSocketSet = 1,  // the socket set could not be made or the socket not added to it
  kNetErrorResolve = 2,    // the host name did not resolve
  kNetErrorConnect = 3,    // no connection could be opened, or the open one was lost
};

// The byte pipe under the network client: a TCP connection in the program, a scripted stand-in
// in tests. Every failure leaves a ready log line in Error().
class Transport {
 public:
  virtual ~Transport() = default;

  // Closes what is open, then connects. 0 on success, else a NetError code.
  virtual int Open(const std::string& host, uint16_t port) = 0;
  virtual void Close() = 0;
  // Reads what has arrived without waiting: the count read, 0 when nothing is ready, -1 when
  // the connection failed or the peer closed it.
  virtual int Receive(uint8_t* buffer, size_t capacity) = 0;
  // Sends every byte; false when that failed.
  virtual bool Send(const uint8_t* bytes, size_t count) = 0;
  // Whether the last failed Open got as far as opening the connection (or adding it to the
  // socket set), rather than failing at the host name or at making the socket set.
  virtual bool FailedConnecting() const = 0;
  virtual const std::string& Error() const = 0;
};

using TransportFactory = std::unique_ptr<Transport> (*)();

// Every new client gets its transport from here: SDL_net's TCP unless a test put in its own.
std::unique_ptr<Transport> MakeTransport();
void SetTransportFactory(TransportFactory factory);
