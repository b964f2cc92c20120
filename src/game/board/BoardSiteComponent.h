#pragma once
#include "engine/Component.h"
#include "game/board/BoardSite.h"

// A board site and nothing else, on any object: the parents of its cells and blocks and its start
// points are set by whoever builds a board on it (tests, tools, benchmarks).
class BoardSiteComponent : public engine::Component, public BoardSite {
  public:
    using engine::Component::LifeToken;
};
