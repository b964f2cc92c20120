#pragma once

// What a swap of two blocks sets off (the dispatch of the special pairs runs it): a pairing of two
// specials, a colour bomb with a block without special kind, or None, where the match check decides.
enum class SPangType : int {
    None = 0,
    LineX2 = 1,         // line bomb and line bomb, either way round
    LineBomb = 2,       // line bomb and bomb
    BombX2 = 3,         // bomb and bomb
    LineColorBomb = 4,  // line bomb and colour bomb
    BombColorBomb = 5,  // bomb and colour bomb
    ColorBomb = 6,      // colour bomb and a block without special kind
    ColorBombX2 = 7,    // colour bomb and colour bomb
};
