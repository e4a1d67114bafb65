#pragma once

struct MapInfoEntry;

// Moves the world to the map of the id: its files become the current map, the map buffer
// starts empty, and the renderer takes the map's sky box and fog. A map whose description names
// a base id uses that map's files. Nothing happens for the current map. Throws cException
// "Wanted to change to an unknown map!" for an id that xml/Maps.xml does not describe, and the
// map loader's exception when the files cannot be opened; either leaves the old map in place.
// While the game's data is not loaded the change is only logged.
void ChangeMap(int id);

// The map's fog colour as the window's fog, while the window is there.
void SetMapFog(const MapInfoEntry& map);
