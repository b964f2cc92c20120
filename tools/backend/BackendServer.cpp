/*
 * Answers the game's commands over HTTP from a BackendStore and can spoil the answers on purpose
 * for tests. The constructor sets up one route per command; its handler records the request,
 * applies the command's fault and otherwise sends what Answer builds. Bind has to succeed before
 * Run, which blocks until Stop is called from another thread. The mutex guards the faults and the
 * stop flag, which is never cleared, so a stopped server cannot serve again.
 */
#include "BackendServer.h"

#include <httplib.h>

#include "platform/Base64.h"

namespace backend {

namespace {

// Each name becomes a route. Answer tests only for csReward and csNameCreate and treats anything
// else as config, so a new name here needs its own branch there.
constexpr const char* kCommands[] = {"config", "csNameCreate", "csReward"};

nlohmann::ordered_json Result(int code) {
    return nlohmann::ordered_json{{"result", code}};
}

}  // namespace

BackendServer::BackendServer(BackendStore& store, nlohmann::json faults)
    : store_(store), http_(std::make_unique<httplib::Server>()), faults_(std::move(faults)) {
    for (const char* command : kCommands) {
        const std::string name = command;
        http_->Post("/request/" + name, [this, name](const httplib::Request& req, httplib::Response& res) {
            store_.Record(req.path, req.body);
            // A copy taken once, so SetFaults cannot change the fault halfway through a request. A
            // delay combines with the faults below; of those, drop wins over status and body, and
            // these win over patch.
            const nlohmann::json fault = Fault(name);
            if (fault.contains("delayMs") && fault["delayMs"].is_number_integer())
                if (!Wait(fault["delayMs"].get<int>())) return;
            if (fault.value("drop", false)) {
                // Promises a body, writes part of it and cuts the connection.
                res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("{\"result\":", 10);
                    return false;
                });
                return;
            }
            // Answer is not called on this path, so pending rewards stay pending and no support id
            // is made.
            if (fault.contains("status") || fault.contains("body")) {
                res.status = fault.value("status", 200);
                res.set_content(fault.value("body", std::string()),
                                fault.value("contentType", std::string("text/plain")));
                return;
            }
            // The store changes before the patch is merged: rewards count as taken even if the
            // patch removes them from the reply.
            nlohmann::ordered_json answer = Answer(name, req.body);
            if (fault.contains("patch")) answer.merge_patch(nlohmann::ordered_json(fault["patch"]));
            res.set_content(answer.dump(), "application/json");
        });
    }
}

BackendServer::~BackendServer() {
    Stop();
}

bool BackendServer::Bind(const std::string& host, int port, std::string* error) {
    if (port == 0)
        port_ = http_->bind_to_any_port(host);
    else
        port_ = http_->bind_to_port(host, port) ? port : -1;
    // Both ways of binding report failure as -1; port_ then goes back to 0.
    if (port_ <= 0) {
        if (error) *error = "cannot listen on " + host + ":" + std::to_string(port);
        port_ = 0;
        return false;
    }
    return true;
}

void BackendServer::Run() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
    }
    http_->listen_after_bind();
}

bool BackendServer::IsRunning() const {
    return http_->is_running();
}

void BackendServer::Stop() {
    {
        // Setting the flag under the mutex keeps Wait from testing it just before the change and
        // then missing the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Delayed handlers are woken first, so they need not sit out their delay while the server
    // shuts down.
    stopped_.notify_all();
    http_->stop();
}

void BackendServer::SetFaults(nlohmann::json faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

nlohmann::json BackendServer::Fault(const std::string& command) {
    std::lock_guard lock(mutex_);
    if (!faults_.is_object() || !faults_.contains(command) || !faults_[command].is_object())
        return nlohmann::json::object();
    return faults_[command];
}

bool BackendServer::Wait(int milliseconds) {
    std::unique_lock lock(mutex_);
    // True when the whole delay has passed, false when a stop ended it. The mutex is released
    // while waiting, so other requests can still read their faults.
    return !stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return stopping_; });
}

nlohmann::ordered_json BackendServer::Answer(const std::string& command, const std::string& body) {
    const auto request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("packageName") || !request["packageName"].is_string())
        return Result(401);
    const std::string package = request["packageName"].get<std::string>();
    // Handled before the project lookup, because TakeRewards checks the project inside its own
    // transaction and an unknown one has a different code here, 2403 instead of 1401.
    if (command == "csReward") {
        if (!request.contains("csName") || !request["csName"].is_string()) return Result(401);
        std::vector<BackendStore::Reward> rewards;
        switch (store_.TakeRewards(package, request["csName"].get<std::string>(), &rewards)) {
            case BackendStore::Claim::UnknownProject:
                return Result(2403);
            case BackendStore::Claim::UnknownId:
                return Result(2401);
            case BackendStore::Claim::NothingPending:
                return Result(2402);
            case BackendStore::Claim::Failed:
                return Result(904);
            case BackendStore::Claim::Taken:
                break;
        }
        nlohmann::ordered_json answer{{"result", 0}, {"rewards", nlohmann::ordered_json::array()}};
        for (const auto& r : rewards) answer["rewards"].push_back({{"type", r.type}, {"value", r.value}});
        return answer;
    }
    const auto project = store_.ProjectId(package);
    if (!project) return Result(1401);
    if (command == "csNameCreate") {
        const auto id = store_.CreateSupportId(*project);
        if (!id) return Result(904);
        return nlohmann::ordered_json{{"result", 0}, {"csName", *id}};
    }
    const auto banner = store_.ProjectBanner(*project);
    if (!banner) return Result(1405);
    return nlohmann::ordered_json{{"result", 0},
                                  {"percent", banner->percent},
                                  {"bannerUID", banner->uid},
                                  {"bannerName", banner->name},
                                  {"androidUrl", banner->androidUrl},
                                  {"iosUrl", banner->iosUrl},
                                  {"bannerImage", platform::Base64::Encode(banner->image)}};
}

}  // namespace backend
