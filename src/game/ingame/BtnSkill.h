#pragma once

// A skill button, by the index of the player's item counts.
enum class BtnSkill : int { Item1 = 0, Item2 = 1, Item3 = 2, Item4 = 3, Max = 4 };
