// The accessor of the game's singletons over a scene of thousands of objects.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "support/ScopedAssets.h"

namespace {

using engine::GameObject;
using engine::InstanceOrigin;

struct Keeper : engine::Component {};

// 5,000 objects: 50 roots of 99 children each (some inactive), in the active scene.
void BuildCrowd() {
    for (int r = 0; r < 50; ++r) {
        GameObject* root = GameObject::Create("Root" + std::to_string(r));
        for (int c = 0; c < 99; ++c) {
            GameObject* child = GameObject::Create("Child" + std::to_string(c), root);
            if (c % 10 == 0) child->SetActive(false);
        }
    }
}

TEST(Singleton, FoundDeepInACrowdThenRegisteredUntilItGoes) {
    testsupport::ScopedAssets assets;
    assets.Put("Scenes/Next.json", R"({ "objects": [] })");
    engine::Engine eng;
    BuildCrowd();
    GameObject* holder = GameObject::Create("Holder", GameObject::FindByName("Root49/Child98"));
    auto* placed = holder->AddComponent<Keeper>();
    ASSERT_EQ(engine::Registered<Keeper>::Get(), nullptr);  // nothing registers a plain component

    InstanceOrigin origin{};
    EXPECT_EQ(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), placed);
    EXPECT_EQ(origin, InstanceOrigin::Found);
    EXPECT_EQ(engine::Registered<Keeper>::Get(), placed);
    EXPECT_EQ(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), placed);
    EXPECT_EQ(origin, InstanceOrigin::Registered);

    // Once it is destroyed it reads as null without any goodbye, and the accessor makes a new one that
    // survives a scene load.
    GameObject::Destroy(holder);
    eng.RunFrame();
    EXPECT_EQ(engine::Registered<Keeper>::Get(), nullptr);
    Keeper* made = engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(origin, InstanceOrigin::Created);
    EXPECT_EQ(made->GetGameObject()->Name(), "Keeper Instance");
    ASSERT_TRUE(eng.LoadSceneNow("Next"));
    EXPECT_EQ(engine::Registered<Keeper>::Get(), made);
    EXPECT_EQ(GameObject::FindByName("Root0"), nullptr);  // the crowd went with its scene
}

TEST(Singleton, NothingIsCreatedWhileTheApplicationQuits) {
    engine::Engine eng;
    engine::LogCapture log;
    eng.RequestQuit();
    InstanceOrigin origin{};
    EXPECT_EQ(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), nullptr);
    EXPECT_EQ(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), nullptr);
    EXPECT_EQ(origin, InstanceOrigin::None);
    EXPECT_EQ(GameObject::FindByName("Keeper Instance"), nullptr);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u);
    // One that already exists is still found.
    auto* there = GameObject::Create("There")->AddComponent<Keeper>();
    EXPECT_EQ(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), there);
}

TEST(Singleton, ARegistrationDoesNotOutliveItsEngine) {
    {
        engine::Engine eng;
        ASSERT_NE(engine::FindOrCreateInstance<Keeper>("Keeper Instance"), nullptr);
    }
    EXPECT_EQ(engine::Registered<Keeper>::Get(), nullptr);
    engine::Engine next;
    InstanceOrigin origin{};
    ASSERT_NE(engine::FindOrCreateInstance<Keeper>("Keeper Instance", true, &origin), nullptr);
    EXPECT_EQ(origin, InstanceOrigin::Created);
}

}  // namespace
