// The test store: the modes of "store.mode", one purchase at a time, the purchases kept until consumed
// (across a restart, in the data folder), bad input, and its "Purchase (test)" panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "services/LocalStore.h"
#include "services/Services.h"
#include "services/ui/ServiceOverlay.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"
#include "ui/UIFixture.h"

using services::LocalStore;
using services::StorePurchase;

namespace {

// Two plain strings in braces become a JSON array, so products is a list in this order, which
// Products() must keep.
nlohmann::json StoreSettings(const char* mode) {
    return {{"store", {{"mode", mode}, {"products", {"p.small", "p.big"}}}}};
}

// The events in order, as text.
struct Recorder {
    std::vector<std::string> events;
    // The reason of a failure is left out on purpose of the recorded text, so the tests do not
    // depend on its wording. The handlers point at this recorder, which must outlive their use.
    services::StoreEvents Events() {
        return {[this](const StorePurchase& p) {
                    events.push_back("purchased " + p.productId + " " + p.transactionId);
                },
                [this](const std::string& id) { events.push_back("cancelled " + id); },
                [this](const std::string& id, const std::string&) { events.push_back("failed " + id); }};
    }
};

}  // namespace

TEST(LocalStore, EachModeAnswersOnTheMainLoop) {
    struct Case {
        const char* mode;
        std::vector<std::string> events;
        size_t unconsumed;
    };
    const std::vector<Case> cases = {
        {"approve", {"purchased p.big local-1"}, 1},
        {"cancel", {"cancelled p.big"}, 0},
        {"fail", {"failed p.big"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new folder for each mode, so purchase numbers start again at local-1 and nothing
        // unconsumed carries over.
        testsupport::ScopedDataDir data;
        testsupport::ScopedSettings settings(StoreSettings(c.mode));
        LocalStore store;
        Recorder rec;
        store.SetEvents(rec.Events());
        EXPECT_EQ(store.Products(), (std::vector<std::string>{"p.small", "p.big"}));
        store.Purchase("p.big");
        EXPECT_TRUE(rec.events.empty()) << "nothing before the dispatch";
        store.DispatchCompleted();
        EXPECT_EQ(rec.events, c.events);
        // Only an approved purchase is kept; a cancelled or failed one leaves nothing to consume.
        EXPECT_EQ(store.Unconsumed().size(), c.unconsumed);
        EXPECT_FALSE(store.Asking());
    }
}

TEST(LocalStore, AskingWaitsForBuyOrCancelAndTakesOnePurchaseAtATime) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(StoreSettings("ask"));
    LocalStore store;
    Recorder rec;
    store.SetEvents(rec.Events());
    store.Purchase("p.small");
    store.DispatchCompleted();
    // In ask mode even a dispatch brings no event until Buy or Cancel is called.
    EXPECT_TRUE(rec.events.empty());
    ASSERT_TRUE(store.Asking());
    EXPECT_EQ(*store.Asking(), "p.small");
    // A second purchase while one is being asked about fails and does not replace or queue behind
    // the first, which can still be bought below.
    store.Purchase("p.big");
    store.DispatchCompleted();
    EXPECT_EQ(rec.events, std::vector<std::string>{"failed p.big"});
    store.Buy();
    store.DispatchCompleted();
    EXPECT_EQ(rec.events.back(), "purchased p.small local-1");
    EXPECT_FALSE(store.Asking());
    store.Purchase("p.big");
    store.Cancel();
    store.Cancel();  // nothing asked any more
    store.DispatchCompleted();
    EXPECT_EQ(rec.events.back(), "cancelled p.big");
    // One failed, one purchased and one cancelled: the second Cancel added nothing.
    EXPECT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(store.Unconsumed().size(), 1u);
}

TEST(LocalStore, PurchasesStayListedUntilConsumedAcrossARestart) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(StoreSettings("approve"));
    {
        // The block destroys this store, so the next one can know the purchases only from the data
        // folder.
        LocalStore store;
        store.Purchase("p.small");
        store.Purchase("p.big");
        // Both are listed without any dispatch: a purchase is recorded when it is made, and the
        // dispatch only delivers the event.
        ASSERT_EQ(store.Unconsumed().size(), 2u);
    }
    LocalStore again;
    const auto kept = again.Unconsumed();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].transactionId, "local-1");
    EXPECT_EQ(kept[1].productId, "p.big");
    again.Consume("local-1");
    // Capturing starts after the first Consume, so the message must come from the second one,
    // which finds nothing to remove.
    engine::LogCapture log;
    again.Consume("local-1");
    EXPECT_TRUE(log.Contains("no purchase local-1"));
    again.Purchase("p.small");
    // Only local-2 is left at this point, so an id derived from the number of kept purchases would
    // give local-2 again. The counter goes on to local-3 instead.
    EXPECT_EQ(again.Unconsumed().back().transactionId, "local-3") << "ids are never reused";
    LocalStore third;
    // The consumed purchase stays gone and the new one is there, so both changes were written to
    // the folder.
    EXPECT_EQ(third.Unconsumed().size(), 2u);
}

TEST(LocalStore, BadInputIsLoggedAndKeepsWhatItCan) {
    testsupport::ScopedDataDir data;
    {
        testsupport::ScopedSettings settings(StoreSettings("sometimes"));
        LocalStore store;
        Recorder rec;
        store.SetEvents(rec.Events());
        engine::LogCapture log;
        store.Purchase("p.none");
        store.DispatchCompleted();
        EXPECT_EQ(rec.events, std::vector<std::string>{"failed p.none"});
        EXPECT_TRUE(log.Contains("no product \"p.none\""));
        store.Purchase("p.small");
        EXPECT_TRUE(log.Contains("store.mode \"sometimes\""));
        // Asking is the fallback because it neither grants nor refuses a purchase by itself.
        EXPECT_TRUE(store.Asking()) << "an unknown mode asks";
    }
    // The second entry has no transaction and a number as its product. It must be dropped with a
    // log message, while the good entry before it is kept.
    std::ofstream(data.Path() / LocalStore::kFile)
        << R"({"next": 4, "unconsumed": [{"transaction": "local-2", "product": "p.big"}, {"product": 7}]})";
    // The capture has to exist before the store, since the file is read and its faults logged in
    // the constructor.
    engine::LogCapture log;
    LocalStore store;
    EXPECT_TRUE(log.Contains("malformed"));
    ASSERT_EQ(store.Unconsumed().size(), 1u);
    EXPECT_EQ(store.Unconsumed()[0].transactionId, "local-2");
    std::ofstream(data.Path() / LocalStore::kFile) << "not json";
    LocalStore broken;
    // A file that is no JSON at all leaves an empty, usable store and does not stop the start.
    EXPECT_TRUE(broken.Unconsumed().empty());
    EXPECT_TRUE(log.Contains("not a JSON object"));
}

namespace {
// Runs the store with its real panel inside the test engine. The data folder and the ask setting
// are members, so they are in place before the constructor body installs the services and are
// still there when the destructor body installs them again.
struct LocalStorePanel : UIFixture {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings{StoreSettings("ask")};
    services::ServiceOverlay* overlay = nullptr;
    LocalStorePanel() {
        services::Services::InstallStandIns();
        // Updates the services once per frame, so the test below needs no dispatch of its own:
        // running frames is what delivers the events.
        eng.AddFrameHook(engine::FramePhase::Input,
                         [] { services::Services::Update(engine::Time::UnscaledDeltaTime()); });
        overlay = services::ServiceOverlay::Create()->GetComponent<services::ServiceOverlay>();
    }
    ~LocalStorePanel() override { services::Services::InstallStandIns(); }
    // Casting to a reference throws if another kind of store is installed, so a wrong setup fails
    // here.
    LocalStore& Store() { return dynamic_cast<LocalStore&>(services::Services::Purchases()); }
};
}  // namespace

TEST_F(LocalStorePanel, ThePanelShowsTheProductAndItsButtonsAnswer) {
    EXPECT_TRUE(engine::ObjectBuilder::Validate("Prefabs/Services/StorePurchase").empty());
    Recorder rec;
    Store().SetEvents(rec.Events());
    Store().Purchase("p.big");
    // The panel is not built inside Purchase; the overlay picks up the open question while frames
    // run.
    Frames(2);
    ASSERT_NE(overlay->StorePopup(), nullptr);
    EXPECT_NE(renderer.FindText("Purchase (test)"), nullptr);
    EXPECT_NE(renderer.FindText("p.big"), nullptr);
    // Showing the panel is not an answer, so no event may have been raised yet.
    EXPECT_TRUE(rec.events.empty());
    ASSERT_TRUE(ui.ClickObject(overlay->StorePopup()->Find("Popup/BtnBuy")));
    Frames(3);
    EXPECT_EQ(rec.events, std::vector<std::string>{"purchased p.big local-1"});
    // Once answered, the panel goes away and the overlay drops its pointer, so StorePopup() must
    // be fetched again for each purchase.
    EXPECT_EQ(overlay->StorePopup(), nullptr);
    // A second round checks that the panel can open again after it was closed, this time with the
    // other button.
    Store().Purchase("p.small");
    Frames(2);
    ASSERT_NE(overlay->StorePopup(), nullptr);
    ASSERT_TRUE(ui.ClickObject(overlay->StorePopup()->Find("Popup/BtnCancel")));
    Frames(3);
    EXPECT_EQ(rec.events.back(), "cancelled p.small");
    EXPECT_EQ(overlay->StorePopup(), nullptr);
}
