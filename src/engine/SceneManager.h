#pragma once
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"

namespace engine {

// Scene loading on the current engine, by scene name ("FakeTitle", "Title", "Lobby", "Game"; the file
// "Scenes/<name>"). Single loads replace the scene at the end of the frame; objects marked with
// GameObject::DontDestroyOnLoad stay.
class SceneManager {
  public:
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string GetActiveSceneName();
};

}  // namespace engine
