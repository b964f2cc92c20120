#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace platform {

enum class HttpError {
    None,
    Refused,  // not an http or https address
    Network,  // connection, TLS or transfer failure
    Timeout,
    Status,    // an HTTP status other than 2xx
    TooLarge,  // the answer passed the size cap
    NotJson,   // the answer is not JSON
};
const char* HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;
    std::string body;
    nlohmann::json json;  // the parsed answer when error is None
    std::string message;  // what went wrong, for the log
    bool Ok() const { return error == HttpError::None; }
};

struct HttpOptions {
    std::chrono::milliseconds timeout{10000};
    size_t maxAnswerBytes = 1 << 20;

    // From the settings under a prefix: "<prefix>.timeoutMs" and "<prefix>.maxAnswerBytes"
    // (e.g. "backend"); absent or non-positive values keep the defaults above.
    static HttpOptions FromSettings(const std::string& prefix);
};

// POST requests with a JSON body over libcurl (TLS peer and host verified), each on its own worker
// thread. Answers are handed back on the main loop: call DispatchCompleted() once per frame and the
// callbacks of finished requests run there. Destroying the client aborts what is in flight within a
// few tens of milliseconds, even a request the server leaves hanging, and runs no further callbacks.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void PostJson(const std::string& url, const nlohmann::json& body, Callback done,
                  HttpOptions options = {});
    // The same with the body already written as JSON text.
    void PostJsonText(const std::string& url, std::string body, Callback done, HttpOptions options = {});
    int DispatchCompleted();
    // Requests not yet handed back.
    int InFlight() const;
    // Blocks until no worker runs or the time is up (shutdown and tests); callbacks still wait for
    // DispatchCompleted. True when idle.
    bool WaitIdle(std::chrono::milliseconds limit);

    // The client the game's requests go through: the one main installs, else a built-in one.
    // services::Services::Update hands its answers to the main loop each frame.
    static HttpClient& Current();
    // nullptr goes back to the built-in client.
    static void SetCurrent(HttpClient* client);

    // The blocking exchange itself, on the calling thread.
    static HttpResponse Post(const std::string& url, const std::string& body, const HttpOptions& options,
                             const std::atomic<bool>* abort = nullptr);

  private:
    void ReapFinished();

    MainThreadQueue done_;
    std::atomic<bool> abort_{false};
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    struct Worker {
        std::thread thread;
        bool finished = false;
    };
    std::list<Worker> workers_;
    int running_ = 0;
    std::atomic<int> inFlight_{0};
};

}  // namespace platform
