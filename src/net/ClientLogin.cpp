// The client's side of the login road after the account login: the shard and character
// choices, creation and deletion, the lists the server answers with, and the login
// confirmation that starts the game.

#include <algorithm>

#include "Config.h"
#include "Logger.h"
#include "net/CharacterCreation.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "renderer/CharacterList.h"

namespace {

constexpr uint32_t kFillPattern = 0xEDEDEDED;  // what the choice and the creation carry first
constexpr size_t kCharacterNameWidth = 30;
constexpr size_t kCreationZeroWidth = 30;  // the field after the name stays zero
constexpr size_t kDeletionPasswordWidth = 30;  // never filled in
constexpr float kDegreesPerDirection = 45;

}  // namespace

void cClient::SelectServer(uint16_t index) {
  cPacket packet;
  packet.Begin(0xA0);
  packet.PutU16(index);
  Send(packet);
  ClearSessionLists();
}

void cClient::SelectCharacter(uint8_t slot) {
  cPacket packet;
  packet.Begin(0x5D);
  packet.PutU32(kFillPattern);
  PutAccount(packet);  // the account name stands in the character-name field
  packet.PutU32(slot);
  Send(packet);
  ClearSessionLists();
}

void cClient::CreateCharacter(const CharacterCreation& character) {
  cPacket packet;
  packet.Begin(0x00);
  packet.PutU32(kFillPattern);
  packet.PutU32(0xFFFFFFFF);
  packet.Skip(1);
  // The name may fill its whole field.
  const size_t nameLength = std::min(character.name.size(), kCharacterNameWidth);
  packet.PutBytes(character.name.data(), nameLength);
  packet.Skip(kCharacterNameWidth - nameLength);
  packet.Skip(kCreationZeroWidth);
  packet.PutByte(character.sex);
  packet.PutByte(character.strength);
  packet.PutByte(character.dexterity);
  packet.PutByte(character.intelligence);
  packet.PutByte(character.skill1);
  packet.PutByte(character.skill1Value);
  packet.PutByte(character.skill2);
  packet.PutByte(character.skill2Value);
  packet.PutByte(character.skill3);
  packet.PutByte(character.skill3Value);
  packet.PutU16(character.skinHue);
  packet.PutU16(character.hairStyle);
  packet.PutU16(character.hairHue);
  packet.PutU16(character.facialHairStyle);
  packet.PutU16(character.facialHairHue);
  packet.PutU16(character.startLocation);
  packet.Skip(2);
  packet.PutU16(character.slot);
  packet.Skip(4);
  packet.PutU16(character.shirtHue);
  packet.PutU16(character.pantsHue);
  Send(packet);
}

void cClient::DeleteCharacter(uint32_t index) {
  cPacket packet;
  packet.Begin(0x83);
  packet.Skip(kDeletionPasswordWidth);
  packet.PutU32(index);
  Send(packet);
}

void cClient::SendClientVersion() {
  cPacket packet;
  packet.Begin(0xBD);
  packet.PutText(CLIENT_IDENTIFICATION, CLIENT_IDENTIFICATION.size() + 1);
  Send(packet);
}

void cClient::ClearSessionLists() {
  servers_.clear();
  characters_.clear();
}

void cClient::ServerListReceived(std::vector<ListEntry> servers) {
  ClearSessionLists();
  servers_ = std::move(servers);
  if (OnServerList) OnServerList(static_cast<int>(servers_.size()));
}

void cClient::CharacterListReceived(std::vector<ListEntry> characters) {
  ClearSessionLists();
  characters_ = std::move(characters);
  if (OnCharList) OnCharList(static_cast<int>(characters_.size()));
}

void cClient::StartLocationsReceived(std::vector<ListEntry> cities) { startLocations_ = std::move(cities); }

void cClient::LoginConfirmed(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction) {
  // A pause packet may have started the game already; the script hears of the start once.
  const bool starting = !started_;
  started_ = true;
  cCharacter* player = pCharacterList.Add(serial, float(x), float(y), float(z), body);
  player->direction = direction;
  player->facing = direction * kDegreesPerDirection;
  // The start handler still sees the player values of the login before.
  if (starting && OnStartGame) OnStartGame();
  playerSerial_ = serial;
  playerX_ = x;
  playerY_ = y;
  playerZ_ = z;
  direction_ = direction;
  if (CLIENT_IDENTIFICATION != "none") {
    SendClientVersion();
    pLog.Write("Client identificated as: %s", CLIENT_IDENTIFICATION.c_str());
  }
}
