#pragma once
#include <string>

// One mission title. Texts may hold line feeds and the marker "[n]".
struct MissionTitleData {
    std::string mId;
    std::string mData;
};
