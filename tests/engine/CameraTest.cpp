// The main camera's mapping of world positions to screen pixels, over the screen size the runtime sets.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace {

TEST(Camera, MapsTheReferenceAreaOntoTheScreenWhateverItsSize) {
    engine::Engine eng;
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    auto* other = engine::GameObject::Create("Second Camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), cam);  // the first to wake
    EXPECT_NE(other, cam);
    // The UI root's scale: 640 UI units to a world unit, so the 720x1280 reference area spans
    // x in [-0.5625, 0.5625] and y in [-1, 1].
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{360, 640}, std::pair{1080, 1920}}) {
        engine::Screen::SetSize(w, h);
        const engine::Vector3 bottomLeft = cam->WorldToScreenPoint({-0.5625f, -1.0f, 0.5f});
        const engine::Vector3 topRight = cam->WorldToScreenPoint({0.5625f, 1.0f, 0.0f});
        EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f) << w;
        EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3f) << w;
        EXPECT_FLOAT_EQ(bottomLeft.z, 0.5f);
        EXPECT_NEAR(topRight.x, static_cast<float>(w), 1e-3f) << w;
        EXPECT_NEAR(topRight.y, static_cast<float>(h), 1e-3f) << w;
        const engine::Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({0.25f, -0.4f, 0}));
        EXPECT_NEAR(back.x, 0.25f, 1e-5f);
        EXPECT_NEAR(back.y, -0.4f, 1e-5f);
    }
    // A moved camera shifts what is in the middle of the screen.
    engine::Screen::SetSize(720, 1280);
    cam->GetGameObject()->SetLocalPosition({0.5f, 0.0f, 0.0f});
    const engine::Vector3 centre = cam->WorldToScreenPoint({0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-3f);
    engine::GameObject::Destroy(cam->GetGameObject());
    eng.RunFrame();
    EXPECT_EQ(engine::Camera::Main(), other);
}

}  // namespace
