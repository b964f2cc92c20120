#pragma once

// Registers the game-data components by the names scenes use ("TableReader").
void RegisterDataComponents();
