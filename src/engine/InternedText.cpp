/*
 * Keeps one copy of each text in a set whose nodes never move, so returned references stay valid.
 */
#include "engine/InternedText.h"

#include <mutex>
#include <set>

namespace engine {

const std::string& InternedText(std::string_view text) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> texts;
    std::lock_guard lock(mutex);
    auto it = texts.find(text);
    if (it == texts.end()) it = texts.emplace(text).first;
    return *it;
}

}  // namespace engine
