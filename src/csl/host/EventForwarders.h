#pragma once

// The event forwarders turn what the network client and the game report into calls of the
// main script's event functions ("net_" and the event's name), with every number as decimal
// text; a call that fails leaves one line in the log. CSLHandler::InstallNetHandlers puts them
// in place.

// The forwarder of connection and login errors, handed to Game::Connect on its own so that the
// client's constructor can report to the script already.
void ForwardNetError(int code);
