/*
 * Runs TableReader as an engine component: the registry creates it, its first frame makes it the
 * instance and loads tables through the default host, and destroying its object clears the
 * instance again. A second test builds a reader directly, with no host.
 */
#include <gtest/gtest.h>

#include "TableReaderFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameComponents.h"
#include "game/data/TableReader.h"

namespace {

// A registry placed in a scene starts with the frame loop, survives scene loads and registers itself.
TEST(TableReaderComponent, FirstFrameRegistersAndLoadsFromTheDefaultHost) {
    testsupport::ScopedDataDir data;
    RegisterGameComponents();
    TestHost host;
    host.language = LanguageType::Korean;
    TableReader::SetDefaultHost(&host);
    {
        // The engine lives in its own block so that it is gone before the default host is cleared
        // and before host itself ends.
        engine::Engine engine;
        auto* object = engine::GameObject::Create("TableReader");
        auto component = engine::ComponentRegistry::Create("TableReader");
        ASSERT_NE(component, nullptr);
        auto* reader = static_cast<TableReader*>(object->AddComponent(std::move(component)));
        EXPECT_EQ(TableReader::Instance(), nullptr);  // not before its first frame
        engine.RunFrame();
        EXPECT_EQ(TableReader::Instance(), reader);
        EXPECT_EQ(reader->GetQuiz(1)->Question()->str(), "해 질 녘 언덕에서[n]꺼진 것은 무엇일까요?");
        EXPECT_EQ(reader->cheatQuizList.size(), 60u);
        EXPECT_EQ(object->GetScene(), &engine.PersistentScene());
        // One more frame runs after Destroy before the instance is expected to be gone.
        engine::GameObject::Destroy(object);
        engine.RunFrame();
        EXPECT_EQ(TableReader::Instance(), nullptr);
    }
    TableReader::SetDefaultHost(nullptr);
}

TEST(TableReaderComponent, WithoutAnyHostReadsTheJapaneseTables) {
    testsupport::ScopedDataDir data;
    engine::LogCapture log;
    TableReader reader;
    EXPECT_EQ(reader.LanguageSuffix(), "Jpn");
    reader.ReadQuizTable(true);
    EXPECT_FALSE(reader.GetQuizAll().empty());
}

}  // namespace
