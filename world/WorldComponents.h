#pragma once

// Registers the world's scene components under the names the scene and its prefabs use.
void RegisterWorldComponents();
