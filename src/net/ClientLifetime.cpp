/*
 * Swaps the global client pointer and puts off deletion where needed: a replaced client is retired
 * at once, then deleted on the spot or parked in a list that later replacements and the game loop
 * sweep.
 */
#include "net/ClientLifetime.h"

#include <algorithm>
#include <vector>

#include "Logger.h"
#include "net/Client.h"

cClient* pClient = nullptr;

namespace {

// Replaced clients that were still in use when they were replaced.
std::vector<cClient*>& RetiredClients() {
  static std::vector<cClient*> clients;
  return clients;
}

void Discard(cClient* client) {
  client->Retire();
  if (client->InUse()) {
    RetiredClients().push_back(client);
  } else {
    delete client;
  }
}

}  // namespace

void ReplaceClient(cClient* client) {
  if (client == pClient) return;
  if (client && pClient && pClient->Number() > client->Number()) {
    Discard(client);
    return;
  }
  cClient* previous = pClient;
  pClient = client;
  if (previous) {
    pLog.Write("NET | Disconnecting....");
    Discard(previous);
  }
  DeleteRetiredClients();
}

void DeleteRetiredClients() {
  std::vector<cClient*>& retired = RetiredClients();
  const auto idle = std::stable_partition(retired.begin(), retired.end(), [](cClient* c) { return c->InUse(); });
  // Idle clients leave the list before the first delete, so a destructor that came back here would
  // meet no dangling pointer.
  std::vector<cClient*> done(idle, retired.end());
  retired.erase(idle, retired.end());
  for (cClient* client : done) delete client;
}
