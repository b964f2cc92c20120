#pragma once
#include <string>
#include <string_view>

namespace engine {

// One shared copy of a text, kept for the program's life: for the few distinct tags, template paths
// and type names that thousands of objects carry (they hold a pointer instead of a copy).
const std::string& InternedText(std::string_view text);

}  // namespace engine
