// The colour-bomb blast a dying colour bomb sets off (BlockData::Die calls it). It is built with the
// colour bombs; until then a dying colour bomb sets nothing off and dies as a plain block. The line and
// bomb blasts are in BlockDataPang.cpp.
#include "game/blocks/BlockData.h"

void BlockData::ColorBombPang() {}
void BlockData::LineColorBombPang() {}
void BlockData::BombColorBombPang() {}
void BlockData::ColorBombColorBombPang() {}
