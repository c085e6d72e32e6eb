#pragma once

// Registers the shared tiles and the item tips under their prefab names.
void RegisterStateTileComponents();
