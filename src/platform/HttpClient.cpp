/*
 * Sends JSON by POST over libcurl, either blocking in Post or on a worker thread through
 * PostJsonText. A worker runs Post, queues the callback in done_ and then marks itself finished;
 * DispatchCompleted joins finished workers and runs the queued callbacks on the calling thread.
 * mutex_ covers the worker list, the finished flags and running_, while abort_ and inFlight_ are
 * atomic. The destructor raises abort_, which running transfers poll, and then joins the workers.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {

namespace {

// What the libcurl callbacks share with Post for one request. It lives on Post's stack, which
// outlasts the transfer because Perform blocks. A null abort means the request cannot be stopped
// from outside.
struct Transfer {
    std::string body;
    size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the cap: with a cap of 1000 and 900
    // held, a piece of 100 fits and one of 101 ends the transfer. It counts received bytes, so it
    // works even when the server announces no length.
    if (t->body.size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A nonzero answer makes libcurl end with CURLE_ABORTED_BY_CALLBACK, the same code Perform
    // sets when it sees the flag itself.
    return t->abort && t->abort->load() ? 1 : 0;
}

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// The address without its query, for the log.
std::string ForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// Runs the transfer, looking at the abort flag at least every kAbortCheckMs even while the server says
// nothing (libcurl alone looks at it only every 200 ms to a second then), so shutdown is prompt.
constexpr int kAbortCheckMs = 10;
CURLcode Perform(CURL* curl, const std::atomic<bool>* abort) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_FAILED_INIT;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode rc = CURLE_OK;
    int running = 1;
    while (true) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        // Completion is looked at before the abort flag, so an answer that has fully arrived is
        // still returned during shutdown.
        if (!running) {
            int queued = 0;
            // The transfer's own result comes only through this queue; the return value of
            // curl_multi_perform speaks for the multi handle.
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) rc = msg->data.result;
            break;
        }
        if (abort && abort->load()) {
            rc = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns on socket activity or after kAbortCheckMs, so the loop neither spins nor misses
        // the flag for long.
        if (curl_multi_poll(multi, nullptr, 0, kAbortCheckMs, nullptr) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
    }
    // The easy handle must leave the multi handle before either is cleaned up; it stays valid, and
    // Post still reads the status from it.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return rc;
}

HttpClient* gCurrent = nullptr;

// The constructor calls this too, so libcurl is set up before a client starts its workers.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpOptions HttpOptions::FromSettings(const std::string& prefix) {
    HttpOptions options;
    const double timeout = engine::Settings::GetDouble(prefix + ".timeoutMs", 0.0);
    const double cap = engine::Settings::GetDouble(prefix + ".maxAnswerBytes", 0.0);
    // Limited to ten minutes here and to 256 MiB below, before the cast, because converting a
    // double too large for the integer type is undefined.
    if (timeout > 0)
        options.timeout = std::chrono::milliseconds(static_cast<int64_t>(std::min(timeout, 600000.0)));
    if (cap > 0) options.maxAnswerBytes = static_cast<size_t>(std::min(cap, 256.0 * 1024 * 1024));
    return options;
}

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Refused:
            return "refused";
        case HttpError::Network:
            return "network";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::Status:
            return "status";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::NotJson:
            return "not json";
    }
    return "?";
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const HttpOptions& options,
                              const std::atomic<bool>* abort) {
    HttpResponse r;
    // Works on the shared r, so a status or body already stored there still reaches the caller
    // along with the error.
    auto fail = [&](HttpError e, std::string message) {
        r.error = e;
        r.message = std::move(message);
        engine::LogWarning("http POST " + ForLog(url) + " failed (" + HttpErrorName(e) + "): " + r.message);
        return r;
    };
    if (!IsHttpUrl(url)) return fail(HttpError::Refused, "only http and https addresses are used");
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return fail(HttpError::Network, "cannot start a transfer");
    Transfer t;
    t.cap = options.maxAnswerBytes;
    t.abort = abort;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
    headers = curl_slist_append(headers, "Accept: application/json");
    const long timeoutMs = static_cast<long>(options.timeout.count());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 comes back as a Status error.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so body must stay alive until the transfer ends. The
    // explicit size below spares it from looking for a terminating zero.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "TarselQuillon/0.1");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for timeouts, which would not suit requests running on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Ends the transfer early when the server announces too great a length; OnWrite catches the
    // answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress function only when this is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    const CURLcode rc = Perform(curl, abort);
    // Must be read before the handle is cleaned up. It stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc == CURLE_ABORTED_BY_CALLBACK && abort && abort->load())
        return fail(HttpError::Network, "stopped: the client is shutting down");
    // errbuf stays empty when the failure was set by Perform rather than by the transfer, so the
    // general text for the code stands in.
    const std::string why = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    // Comes before the general test: a stop by OnWrite reaches here as a write error and would
    // otherwise be reported as Network.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        return fail(HttpError::TooLarge,
                    "answer larger than " + std::to_string(options.maxAnswerBytes) + " bytes");
    if (rc == CURLE_OPERATION_TIMEDOUT) return fail(HttpError::Timeout, why);
    if (rc != CURLE_OK) return fail(HttpError::Network, why);
    r.body = std::move(t.body);
    if (r.status < 200 || r.status > 299) return fail(HttpError::Status, "HTTP " + std::to_string(r.status));
    // The last argument turns exceptions off: bad text, an empty body included, gives a discarded
    // value, which is replaced by null before the response is returned.
    r.json = nlohmann::json::parse(r.body, nullptr, false);
    if (r.json.is_discarded()) {
        r.json = nullptr;
        return fail(HttpError::NotJson,
                    "the answer of " + std::to_string(r.body.size()) + " bytes is not JSON");
    }
    return r;
}

HttpClient::HttpClient() {
    GlobalInit();
}

HttpClient& HttpClient::Current() {
    static HttpClient fallback;
    return gCurrent ? *gCurrent : fallback;
}

// Takes no ownership. A client destroyed while installed clears the pointer itself, and Current
// goes back to the built-in one.
void HttpClient::SetCurrent(HttpClient* client) {
    gCurrent = client;
}

HttpClient::~HttpClient() {
    if (gCurrent == this) gCurrent = nullptr;
    abort_ = true;
    std::list<Worker> all;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined without it, since each worker needs mutex_ for its
        // last steps and would otherwise wait forever. Swapping lists leaves the elements where
        // they are, so the workers' self pointers stay valid.
        all.swap(workers_);
    }
    for (auto& w : all)
        if (w.thread.joinable()) w.thread.join();
}

void HttpClient::PostJson(const std::string& url, const nlohmann::json& body, Callback done,
                          HttpOptions options) {
    PostJsonText(url, body.dump(), std::move(done), options);
}

void HttpClient::PostJsonText(const std::string& url, std::string body, Callback done, HttpOptions options) {
    ReapFinished();
    // Counted before the thread starts, so the matching decrement cannot come first.
    ++inFlight_;
    // Held until the thread object is stored. The worker needs this lock to mark itself finished,
    // so ReapFinished cannot meet a finished entry without its thread.
    std::lock_guard lock(mutex_);
    workers_.emplace_back();
    // A list never moves its elements, so the pointer stays good while other workers come and go.
    Worker* self = &workers_.back();
    ++running_;
    self->thread =
        std::thread([this, self, url, body = std::move(body), done = std::move(done), options]() mutable {
            HttpResponse response = Post(url, body, options, &abort_);
            // Queued before the worker counts as finished, so once WaitIdle returns true the
            // callback is there for DispatchCompleted.
            done_.Post([this, done = std::move(done), response = std::move(response)] {
                // Lowered before the callback runs, so InFlight called from inside it no longer
                // counts this request.
                --inFlight_;
                if (done) done(response);
            });
            std::lock_guard lock(mutex_);
            self->finished = true;
            --running_;
            idle_.notify_all();
        });
}

void HttpClient::ReapFinished() {
    std::list<Worker> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            // Taken before the splice, which moves the element into the other list; stepping on
            // from it afterwards would walk that list.
            auto next = std::next(it);
            if (it->finished) finished.splice(finished.end(), workers_, it);
            it = next;
        }
    }
    // Joined outside the lock; these threads have already released mutex_ for the last time, so
    // the wait is short.
    for (auto& w : finished) w.thread.join();
}

int HttpClient::DispatchCompleted() {
    ReapFinished();
    return done_.DispatchCompleted();
}

int HttpClient::InFlight() const {
    // Falls only when the callback is dispatched, whereas running_ falls as soon as the worker
    // ends, so this can be above zero while WaitIdle reports idle.
    return inFlight_.load();
}

bool HttpClient::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [&] { return running_ == 0; });
}

}  // namespace platform
