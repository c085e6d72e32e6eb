#pragma once

// Registers the collection, bag, shop and player screens under their prefab names and installs the
// reward notice and the new-monster screen into their session modules.
void RegisterStateUiComponents();
