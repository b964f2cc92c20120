#pragma once
#include <string>

// One talk line of a character. Texts may hold line feeds and the marker "[n]".
struct DialogData {
    std::string mId;
    std::string mDialog;
};
