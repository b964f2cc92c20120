#pragma once
#include <string>

namespace platform {

// The system browser through SDL: true when SDL handed the address on.
bool SdlOpenUrl(const std::string& url);

}  // namespace platform
