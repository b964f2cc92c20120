/*
 * Checks an address, records it and passes it to a replaceable opener. The opener and the list of
 * recorded addresses share one mutex-guarded state. OpenUrl records before the opener runs, so an
 * address the system then fails to open is still listed by OpenedUrls.
 */
#include "platform/Browser.h"

#include <deque>
#include <mutex>

#include "engine/Log.h"

namespace platform {
namespace {
constexpr size_t kKept = 32;

struct BrowserState {
    std::mutex mutex;
    UrlOpener opener;
    std::deque<std::string> opened;
};

BrowserState& State() {
    static BrowserState state;
    return state;
}
}  // namespace

bool IsOpenableUrl(const std::string& url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    constexpr std::string_view kScheme = "https://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return refuse("not an https address");
    // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return refuse("blanks or control characters in the address");
    const std::string rest = url.substr(kScheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string::npos) return refuse("no plain host in the address");
    return true;
}

bool OpenUrl(const std::string& url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        engine::LogError("browser: refused to open \"" + url + "\": " + why);
        return false;
    }
    UrlOpener opener;
    {
        BrowserState& s = State();
        std::lock_guard lock(s.mutex);
        s.opened.push_back(url);
        while (s.opened.size() > kKept) s.opened.pop_front();
        // Copied so the call below runs without the lock; an opener that itself calls into this
        // module would otherwise deadlock on the non-recursive mutex.
        opener = s.opener;
    }
    if (!opener) {
        engine::LogDebug("browser: " + url + " (no browser here; recorded)");
        return true;
    }
    if (!opener(url)) {
        engine::LogWarning("browser: the system could not open " + url);
        return false;
    }
    return true;
}

void SetUrlOpener(UrlOpener opener) {
    BrowserState& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

std::vector<std::string> OpenedUrls() {
    BrowserState& s = State();
    std::lock_guard lock(s.mutex);
    // The copy is built while the lock is held, so callers can read it while other threads record.
    return {s.opened.begin(), s.opened.end()};
}

void ClearOpenedUrls() {
    BrowserState& s = State();
    std::lock_guard lock(s.mutex);
    s.opened.clear();
}

}  // namespace platform
