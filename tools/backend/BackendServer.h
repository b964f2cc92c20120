#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendStore.h"

namespace httplib {
class Server;
}

namespace backend {

// The game's backend over HTTP: POST "/request/config", "/request/csNameCreate" and "/request/csReward"
// with a JSON request object, each answered with a JSON object whose int "result" is 0 on success.
// Every other path or method gets 404; a body that is no request object gets {"result":401}. Every
// request is recorded in the store first.
//
// Faults (for tests): an object keyed by command ("config", "csNameCreate", "csReward"), each entry
// applied to every request of that command:
//   {"delayMs": N}                       answer N ms late (a stop cuts the wait short)
//   {"drop": true}                       headers, then the connection is cut mid-answer
//   {"status": 500, "body": "...", "contentType": "text/html"}   that answer instead
//   {"patch": {...}}                     merged into the normal answer (RFC 7386: null removes a field)
class BackendServer {
  public:
    explicit BackendServer(BackendStore& store, nlohmann::json faults = nlohmann::json::object());
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Port 0 takes a free one. False (with the reason) when the address cannot be bound.
    bool Bind(const std::string& host, int port, std::string* error);
    int Port() const { return port_; }
    // Serves until Stop, on the calling thread.
    void Run();
    bool IsRunning() const;
    void Stop();
    void SetFaults(nlohmann::json faults);

    // The answer of one command to one body, before faults.
    nlohmann::ordered_json Answer(const std::string& command, const std::string& body);

  private:
    nlohmann::json Fault(const std::string& command);
    bool Wait(int milliseconds);

    BackendStore& store_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    nlohmann::json faults_;
};

}  // namespace backend
