/*
 * Numbers the states of a stage from 0 to 16; RulesState defaults to None and its stage reset sets
 * MapLookAround.
 */
#pragma once

// The in-game state of the game-state loop.
enum class GameState : int {
    None = 0,
    MapLookAround = 1,
    MapMove = 2,
    InputWait = 3,
    DragWait = 4,
    DragBackWait = 5,
    BlockWait = 6,
    Matching = 7,
    ResultClear = 8,
    ResultFail = 9,
    Finale = 10,
    ShuffleWait = 11,
    CreateBlock = 12,
    UseBoost = 13,
    FinaleStart = 14,
    Finaleing = 15,
    FinaleFin = 16,
};
