#pragma once

// Registers the battle's controllers and screens under the names their prefabs and the game
// scene use.
void RegisterBattleUiComponents();
