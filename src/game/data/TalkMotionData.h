#pragma once
#include <string>

// The motion a character's picture takes while one of its talk lines shows: talk id -> motion name (a
// full-illustration motion for a lobby line, an "sd_" portrait motion for a stage line).
struct TalkMotionData {
    std::string mId;
    std::string mData;
};
