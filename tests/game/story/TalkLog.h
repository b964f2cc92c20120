#pragma once
// The talk ids a log capture saw, in order (the talk manager logs "Talk: <id>" as a line shows).
#include <string>
#include <vector>

#include "engine/Log.h"

namespace talklog {

inline std::vector<std::string> Lines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    const std::string mark = "Talk: ";
    for (const auto& line : log.Lines())
        if (auto at = line.find(mark); at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    return out;
}

}  // namespace talklog
