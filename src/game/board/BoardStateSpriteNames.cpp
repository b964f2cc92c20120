// The sprite and effect names of block, special and tile kinds, and the artifact picture counters.
#include <cstdio>

#include "game/blocks/BlockTraits.h"
#include "game/blocks/SBlockTraits.h"
#include "game/board/BoardState.h"
#include "game/board/TileTraits.h"

namespace {
// "Daruma_" and the picture number as two digits; then the number moves on within first..last.
std::string NextArtifactPicture(int& counter, int first, int last) {
    char name[16];
    std::snprintf(name, sizeof name, "Daruma_%02d", counter);
    counter = counter >= last || counter < first ? first : counter + 1;
    return name;
}
}  // namespace

std::string BoardState::GetBlockSpriteNameByType(BlockType type, SBlockType stype) {
    if (type == BlockType::Artifact) return NextArtifactPicture(DarumaSpriteNameA, 1, 6);
    if (type == BlockType::Artifact_B) return NextArtifactPicture(DarumaSpriteNameB, 7, 12);
    const BlockTraits& kind = BlockTraits::Of(type);
    if (*kind.fixedSprite) return kind.fixedSprite;
    if (stype == SBlockType::ColorBomb) return "ColorBomb";
    return std::string(kind.colourWord) + SBlockTraits::Of(stype).spriteSuffix;
}

std::string BoardState::GetTileSpriteNameByType(TileType tile) {
    return TileTraits::Of(tile).sprite;
}

std::string BoardState::GetBlockNameByType(BlockType type) {
    return BlockTraits::Of(type).colourName;
}

EffectType BoardState::GetEffectTypeByBlockType(BlockType type) {
    return BlockTraits::Of(type).effect;
}

EffectType BoardState::GetEffectTypeByBlockType(SBlockType stype) {
    return SBlockTraits::Of(stype).effect;
}

EffectType BoardState::GetEffectTypeByBlockType(TileType tile) {
    return TileTraits::Of(tile).effect;
}
