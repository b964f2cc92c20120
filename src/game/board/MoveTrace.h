#pragma once

// The steps of a move as they run, for whoever watches them (the tests of the order of a move): each
// entry point of the per-move gimmicks, the ink and ice steps and the game-state loop reports its name,
// every new block asked for a fall path's top cell is reported with its cell, and every block's move
// as it starts, with the cell it moves to. Nothing watches in the game.
class MoveTrace {
  public:
    virtual ~MoveTrace() = default;

    virtual void Called(const char* entryPoint) = 0;
    virtual void RefillAsked(int iNo, int idx) = 0;
    virtual void MoveStarted(int /*iNo*/, int /*idx*/) {}
};
