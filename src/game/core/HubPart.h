#pragma once

class GameManager;

// A subsystem's share of the game manager (CoreState, DataState, BoardState...): the manager derives
// from every share, so a share reaches the whole manager it is part of through Hub(). Defined in
// GameManager.h, which the shares' sources include.
template <class Part>
class HubPart {
  protected:
    GameManager& Hub();
    const GameManager& Hub() const;
};
