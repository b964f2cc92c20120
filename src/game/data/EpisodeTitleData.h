#pragma once
#include <string>

// One episode title. Texts may hold line feeds and the marker "[n]".
struct EpisodeTitleData {
    std::string mId;
    std::string mData;
};
