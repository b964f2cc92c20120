#pragma once
#include <string>

// One interface message. Texts may hold line feeds and the marker "[n]".
struct MessageData {
    std::string mId;
    std::string mMessage;
};
