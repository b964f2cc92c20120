#pragma once
#include "engine/Component.h"

// A flying piece of an explosion (line projectile, line-and-bomb piece, bomb blast, two-bomb blast),
// one per pooled piece object. A piece is free in its pool while its state is None.
class PangBlock : public engine::Component {
  public:
    enum class PBlockState : int { None = 0, Pang = 1, PangBomb = 2, Move = 3, Bomb = 4 };

    PBlockState mState = PBlockState::None;
};
