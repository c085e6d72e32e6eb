#pragma once

// Registers the account screens' components by the names their prefabs use; the composition root
// calls it once before any prefab is instantiated.
void RegisterSessionComponents();
