#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The system browser. OpenUrl accepts an https address with a host and no blanks or control
// characters, records it and hands it to the installed opener (a window installs SDL's); without an
// opener (headless) the address is only recorded. Anything else is refused with a logged error.
using UrlOpener = std::function<bool(const std::string& url)>;

// True when the address was accepted (and, with an opener, the opener took it).
bool OpenUrl(const std::string& url);
// nullptr: record only.
void SetUrlOpener(UrlOpener opener);
// Whether OpenUrl would accept the address; the reason when not.
bool IsOpenableUrl(const std::string& url, std::string* why = nullptr);
// The addresses accepted so far, oldest first (the last 32).
std::vector<std::string> OpenedUrls();
void ClearOpenedUrls();

}  // namespace platform
