#pragma once
#include <string>

// One episode description. Texts may hold line feeds and the marker "[n]".
struct EpisodeDescData {
    std::string mId;
    std::string mData;
};
