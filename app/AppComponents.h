#pragma once

// Registers the application services' components under the names prefabs use.
void RegisterAppComponents();
