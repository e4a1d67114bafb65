#pragma once

class cClient;

// The program's network client; null when there is none. Set only after a client's constructor
// has returned, so every user tests it for null.
extern cClient* pClient;

// Makes `client` (or none) the program's client. The client it replaces is closed at once and
// deleted as soon as nothing uses it any more: a script may disconnect or reconnect from inside
// the client's own dispatch or constructor. When `client` began its construction before the
// current one (a script connected again while it was being built), the newer one stays and
// `client` is discarded instead. Logs "NET | Disconnecting...." when a client is replaced.
void ReplaceClient(cClient* client);

// The deferred-deletion step of the game loop: deletes replaced clients no longer in use.
void DeleteRetiredClients();
