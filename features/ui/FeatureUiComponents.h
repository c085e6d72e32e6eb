#pragma once

// Registers the screens of the features folder under the names their prefabs use.
void RegisterFeatureUiComponents();
