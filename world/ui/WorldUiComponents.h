#pragma once

// Registers the world's screens and list items under the names their prefabs use.
void RegisterWorldUiComponents();
