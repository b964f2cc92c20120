// The blasts a dying special sets off (BlockData::Die calls them). The line, bomb and colour-bomb blasts
// are built with the explosions; until then a dying special sets nothing off and dies as a plain block.
#include "game/blocks/BlockData.h"

void BlockData::LinePang() {}
void BlockData::BombPang() {}
void BlockData::ColorBombPang() {}
void BlockData::LineLinePang() {}
void BlockData::LineColorBombPang() {}
void BlockData::BombColorBombPang() {}
void BlockData::ColorBombColorBombPang() {}
