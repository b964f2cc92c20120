#pragma once
#include <string>

namespace engine {

// A scene load or resource unload in progress. A scene load reaches progress 0.9 once its file is read
// and stops there while activation is held back (SetAllowSceneActivation(false)); once allowed, the
// scene is swapped in at the end of a frame and the operation is done. A failed load is done with
// Failed() true (and logged).
//
//   auto op = engine::SceneManager::LoadSceneAsync("Lobby");
//   op->SetAllowSceneActivation(false);
//   ... op->SetAllowSceneActivation(true);
//   auto done = [op] { return op->IsDone(); };
//   co_await engine::WaitUntil(done);
class AsyncOperation {
  public:
    explicit AsyncOperation(std::string target) : target_(std::move(target)) {}
    const std::string& Target() const { return target_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

  private:
    friend class Engine;
    std::string target_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allow_ = true;
};

}  // namespace engine
