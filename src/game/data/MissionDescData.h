#pragma once
#include <string>

// One mission description. Texts may hold line feeds and the marker "[n]".
struct MissionDescData {
    std::string mId;
    std::string mData;
};
