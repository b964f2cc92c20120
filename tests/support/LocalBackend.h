#pragma once
// The local backend (tools/backend) in this process for one test: a scratch database seeded with the
// settings' package name and a banner picture, served on 127.0.0.1 on a free port.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BackendServer.h"
#include "BackendStore.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"

namespace testsupport {

class LocalBackend {
  public:
    static constexpr int kBannerUid = 7;
    static constexpr int kBannerWidth = 420;
    static constexpr int kBannerHeight = 97;

    // With an empty package nothing is seeded.
    explicit LocalBackend(const std::string& packageName, bool withBanner = true) {
        std::string error;
        ok_ = store.Open(dir / "backend.db", &error);
        if (ok_ && !packageName.empty()) {
            std::optional<backend::BackendStore::Banner> banner;
            if (withBanner) {
                banner.emplace();
                banner->uid = kBannerUid;
                banner->name = "test";
                banner->androidUrl = "https://example.invalid/app";
                banner->iosUrl = "https://example.invalid/ios";
                banner->image = MakePng(kBannerWidth, kBannerHeight);
            }
            ok_ = store.Seed(packageName, banner, &error);
        }
        error_ = error;
        Start();
    }
    ~LocalBackend() { Close(); }
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/request/"; }
    void SetFaults(const nlohmann::json& faults) { server_->SetFaults(faults); }
    // Stops serving: the port is closed.
    void Close() {
        if (!server_) return;
        server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }
    // The bodies recorded for one path, in order.
    std::vector<std::string> Bodies(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : store.Requests())
            if (r.path == path) out.push_back(r.body);
        return out;
    }
    // A POST straight to the server, as another client would send it.
    nlohmann::json Post(const std::string& path, const std::string& body, int* status = nullptr) {
        httplib::Client client("127.0.0.1", port_);
        auto res = client.Post(path.c_str(), body, "application/json");
        if (status) *status = res ? res->status : -1;
        if (!res) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    }

    TempDir dir;
    backend::BackendStore store;

  private:
    void Start() {
        server_ = std::make_unique<backend::BackendServer>(store);
        std::string error;
        if (!server_->Bind("127.0.0.1", 0, &error)) {
            ok_ = false;
            error_ = error;
            return;
        }
        port_ = server_->Port();
        thread_ = std::thread([this] { server_->Run(); });
        while (!server_->IsRunning()) std::this_thread::yield();
    }

    bool ok_ = false;
    std::string error_;
    int port_ = 0;
    std::unique_ptr<backend::BackendServer> server_;
    std::thread thread_;
};

}  // namespace testsupport
