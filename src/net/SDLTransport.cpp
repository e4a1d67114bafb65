/*
 * Runs one TCP connection through SDL_net and holds the factory that makes transports. Open
 * resolves the host, makes the socket set, then connects; Receive polls that set before it reads.
 * Failed SDL_net calls leave their text in error_.
 */
#include "net/SDLTransport.h"

#include <csignal>

namespace {

std::unique_ptr<Transport> MakeSDLTransport() { return std::make_unique<SDLTransport>(); }

TransportFactory gFactory = MakeSDLTransport;

}  // namespace

std::unique_ptr<Transport> MakeTransport() { return gFactory(); }

// Null restores the SDL transport; transports already made are unaffected.
void SetTransportFactory(TransportFactory factory) { gFactory = factory ? factory : MakeSDLTransport; }

// The signal setting holds for the whole process and outlasts this object.
SDLTransport::SDLTransport() {
  // A send to a connection the server has closed must fail as an error, not end the program.
  signal(SIGPIPE, SIG_IGN);
}

SDLTransport::~SDLTransport() { Close(); }

void SDLTransport::Fail(const char* call) { error_ = std::string(call) + ": " + SDLNet_GetError(); }

int SDLTransport::Open(const std::string& host, uint16_t port) {
  Close();
  failedConnecting_ = false;
  IPaddress address;
  if (SDLNet_ResolveHost(&address, host.c_str(), port) == -1) {
    Fail("SDLNet_ResolveHost");
    return kNetErrorResolve;
  }
  set_ = SDLNet_AllocSocketSet(1);
  if (!set_) {
    Fail("SDLNet_AllocSocketSet");
    return kNetErrorSocketSet;
  }
  // From here a failure counts as one of connecting, so a failed add returns kNetErrorSocketSet
  // while FailedConnecting() is true.
  failedConnecting_ = true;
  socket_ = SDLNet_TCP_Open(&address);
  if (!socket_) {
    Fail("SDLNet_TCP_Open");
    Close();
    return kNetErrorConnect;
  }
  if (SDLNet_TCP_AddSocket(set_, socket_) == -1) {
    Fail("SDLNet_AddSocket");
    Close();
    return kNetErrorSocketSet;
  }
  failedConnecting_ = false;
  return 0;
}

void SDLTransport::Close() {
  // The set goes first, while the socket it refers to still exists. Nulling both lets Close run
  // again, as Open and the destructor do.
  if (set_) SDLNet_FreeSocketSet(set_);
  if (socket_) SDLNet_TCP_Close(socket_);
  set_ = nullptr;
  socket_ = nullptr;
}

int SDLTransport::Receive(uint8_t* buffer, size_t capacity) {
  if (!socket_) return -1;
  const int ready = SDLNet_CheckSockets(set_, 0);
  if (ready == -1) {
    Fail("SDLNet_CheckSockets");
    return -1;
  }
  if (ready == 0 || !SDLNet_SocketReady(socket_)) return 0;
  const int count = SDLNet_TCP_Recv(socket_, buffer, static_cast<int>(capacity));
  if (count > 0) return count;
  if (count == 0) {
    error_ = "SDLNet_TCP_Recv: connection closed by the server";  // ready, yet nothing to read
  } else {
    Fail("SDLNet_TCP_Recv");
  }
  // The socket stays allocated after a failure until Close or the next Open.
  return -1;
}

bool SDLTransport::Send(const uint8_t* bytes, size_t count) {
  if (!socket_) return false;
  // SDL_net returns a smaller count only on an error, so a partial send is a failure.
  if (SDLNet_TCP_Send(socket_, bytes, static_cast<int>(count)) == static_cast<int>(count)) return true;
  Fail("SDLNet_TCP_Send");
  return false;
}
