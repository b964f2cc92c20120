/*
 * Drives the reward backend over HTTP and checks its result codes, answers, request log and
 * injected faults. Each test gets a fresh fixture with its own LocalBackend; requests go in
 * through Post or a raw httplib client, while grants and recorded requests are reached directly
 * through backend.store. Refusals travel in the "result" field of a JSON answer with HTTP status
 * 200, and 404 is kept for unknown routes and methods. The last test runs the built program as a
 * child process and then reads the database it leaves behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

#include "platform/Base64.h"
#include "support/LocalBackend.h"

extern char** environ;

namespace {

// The project the fixture's backend is set up for; requests that name another package are refused.
constexpr const char* kPackage = "net.tarselquillon.game";

struct BackendServer : ::testing::Test {
    testsupport::LocalBackend backend{kPackage};
    void SetUp() override { ASSERT_TRUE(backend.Ok()) << backend.Error(); }
    // Sends a JSON value to one of the /request/ routes. Text that is not JSON has to go through
    // backend.Post, since the body is serialized here.
    nlohmann::json Post(const std::string& command, const nlohmann::json& body, int* status = nullptr) {
        return backend.Post("/request/" + command, body.dump(), status);
    }
    // Has the server make an id. An answer without csName gives an empty string, which the caller
    // has to check for.
    std::string NewId() {
        const auto answer = Post("csNameCreate", {{"packageName", kPackage}});
        return answer.value("csName", std::string());
    }
};

TEST_F(BackendServer, RoutesAnswerTheirResultCodes) {
    // A made id is needed for the 2402 case below: an id the server does not know answers 2401
    // instead.
    const std::string id = NewId();
    ASSERT_FALSE(id.empty());
    const nlohmann::json other = {{"packageName", "net.example.other"}};
    struct Case {
        const char* command;
        nlohmann::json body;
        int result;
    } cases[] = {
        {"config", {{"packageName", kPackage}}, 0},
        {"config", other, 1401},
        {"csNameCreate", other, 1401},
        {"csReward", {{"packageName", "net.example.other"}, {"csName", id}}, 2403},
        {"csReward", {{"packageName", kPackage}, {"csName", "PlayerUnknown"}}, 2401},
        {"csReward", {{"packageName", kPackage}, {"csName", id}}, 2402},
        // No request object.
        {"config", nlohmann::json::array({1, 2}), 401},
        {"config", {{"package", kPackage}}, 401},
        {"config", {{"packageName", 5}}, 401},
        {"csReward", {{"packageName", kPackage}}, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.body.dump());
        int status = 0;
        const auto answer = Post(c.command, c.body, &status);
        EXPECT_EQ(status, 200);
        // The default of -1 matches no expected code, so an answer without a result fails here.
        EXPECT_EQ(answer.value("result", -1), c.result);
    }
    int status = 0;
    EXPECT_EQ(backend.Post("/request/config", "not json", &status).value("result", -1), 401);
    EXPECT_EQ(backend.Post("/request/csReward", "", &status).value("result", -1), 401);
}

TEST_F(BackendServer, OnlyPostOnTheThreeRoutes) {
    int status = 0;
    backend.Post("/request/other", "{}", &status);
    EXPECT_EQ(status, 404);
    backend.Post("/config", "{}", &status);
    EXPECT_EQ(status, 404);
    // A GET needs its own client. The path is a valid route, so the 404 comes from the method
    // alone.
    httplib::Client client("127.0.0.1", backend.Port());
    auto get = client.Get("/request/config");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
}

TEST_F(BackendServer, ConfigAnswersTheBannerWithItsPicture) {
    const auto answer = Post("config", {{"packageName", kPackage}});
    EXPECT_EQ(answer.value("result", -1), 0);
    EXPECT_EQ(answer.value("bannerUID", 0), testsupport::LocalBackend::kBannerUid);
    EXPECT_EQ(answer.value("bannerName", ""), "test");
    EXPECT_EQ(answer.value("androidUrl", ""), "https://example.invalid/app");
    EXPECT_EQ(answer.value("iosUrl", ""), "https://example.invalid/ios");
    const auto bytes = platform::Base64::Decode(answer.value("bannerImage", ""));
    ASSERT_TRUE(bytes);
    // Compared byte for byte, so MakePng must give the same bytes each time for the same size.
    EXPECT_EQ(*bytes, testsupport::MakePng(420, 97));
    // The answer's text starts with the result.
    httplib::Client client("127.0.0.1", backend.Port());
    // Read as raw text because parsing into nlohmann::json sorts the keys, which would put
    // androidUrl before result and hide the order the server sent.
    auto raw =
        client.Post("/request/config", nlohmann::json{{"packageName", kPackage}}.dump(), "application/json");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->body.rfind("{\"result\":0,", 0), 0u) << raw->body.substr(0, 40);
}

TEST_F(BackendServer, ConfigWithoutABannerAnswers1405) {
    // A second backend, made with false for no banner, runs beside the fixture's own one.
    testsupport::LocalBackend bare(kPackage, false);
    ASSERT_TRUE(bare.Ok()) << bare.Error();
    EXPECT_EQ(
        bare.Post("/request/config", nlohmann::json{{"packageName", kPackage}}.dump()).value("result", -1),
        1405);
}

TEST_F(BackendServer, SupportIdsAreNewRandomAndKnown) {
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        const std::string id = NewId();
        // "Player" is 6 characters, followed by 24 lower-case hex digits. The search below starts
        // at index 6, since letters such as P and l are not hex.
        ASSERT_EQ(id.size(), 6u + 24u) << id;
        EXPECT_EQ(id.rfind("Player", 0), 0u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 6), std::string::npos) << id;
        ids.insert(id);
    }
    // The set drops repeats, so a size of 20 means that no id came twice.
    EXPECT_EQ(ids.size(), 20u);
    // A made id is known: nothing pending yet, not "no such id".
    EXPECT_EQ(Post("csReward", {{"packageName", kPackage}, {"csName", *ids.begin()}}).value("result", -1),
              2402);
}

TEST_F(BackendServer, RewardsAreHandedOutOnceInGrantOrder) {
    const std::string id = NewId();
    std::string error;
    ASSERT_TRUE(backend.store.Grant(kPackage, id, "coin", 500, &error)) << error;
    ASSERT_TRUE(backend.store.Grant("", id, "gem", 3, &error)) << error;
    const nlohmann::json claim = {{"packageName", kPackage}, {"csName", id}};
    const auto first = Post("csReward", claim);
    // Comparing the whole text also fixes the order of the rewards, the numeric type of the
    // amounts and the absence of further fields.
    EXPECT_EQ(first.dump(),
              R"({"result":0,"rewards":[{"type":"coin","value":500},{"type":"gem","value":3}]})");
    // The first claim emptied the list, so the same request now finds nothing pending.
    EXPECT_EQ(Post("csReward", claim).value("result", -1), 2402);
    EXPECT_EQ(backend.store.PendingCount(id), 0);
}

TEST_F(BackendServer, ClaimsAtOnceGetTheRewardsOnce) {
    const std::string id = NewId();
    std::string error;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(backend.store.Grant(kPackage, id, "coin", 100, &error)) << error;
    const std::string claim = nlohmann::json{{"packageName", kPackage}, {"csName", id}}.dump();
    constexpr int kClaims = 8;
    std::atomic<int> go{0};
    // Sized before the threads start, so each one writes its own element and needs no lock.
    std::vector<nlohmann::json> answers(kClaims);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClaims; ++i)
        threads.emplace_back([&, i] {
            // Works as a starting gate: each thread counts itself in and waits until all 8 are
            // there, so the claims overlap as closely as possible.
            ++go;
            while (go.load() < kClaims) std::this_thread::yield();
            answers[i] = backend.Post("/request/csReward", claim);
        });
    // The answers may be read only after the joins.
    for (auto& t : threads) t.join();
    int winners = 0, empty = 0;
    for (const auto& a : answers) {
        if (a.value("result", -1) == 0) {
            ++winners;
            EXPECT_EQ(a["rewards"].size(), 3u);
        } else if (a.value("result", -1) == 2402) {
            ++empty;
        }
    }
    // One winner and 7 empty answers make 8, so no claim ended in another result. The winner has
    // all 3 grants, which rules out a split between claims.
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(empty, kClaims - 1);
}

TEST_F(BackendServer, EveryRequestIsRecordedAsSent) {
    Post("config", {{"packageName", kPackage}});
    backend.Post("/request/csReward", "not json");
    backend.Post("/request/nowhere", "{}");
    const auto requests = backend.store.Requests();
    // The malformed body is recorded although it was refused with a result code.
    ASSERT_EQ(requests.size(), 2u);  // an unknown path is no request of ours
    EXPECT_EQ(requests[0].path, "/request/config");
    EXPECT_EQ(requests[0].body, R"({"packageName":"net.tarselquillon.game"})");
    EXPECT_EQ(requests[1].path, "/request/csReward");
    EXPECT_EQ(requests[1].body, "not json");
    EXPECT_EQ(requests[0].time.size(), 24u) << requests[0].time;
}

TEST_F(BackendServer, FaultsReplaceTheAnswers) {
    // Faults are keyed by route name and show three kinds: a full replacement, a patch on the real
    // answer, and a dropped connection. In the patch, null removes a field and a new name adds
    // one.
    backend.SetFaults(
        {{"config", {{"status", 500}, {"body", "<html>down</html>"}, {"contentType", "text/html"}}},
         {"csNameCreate", {{"patch", {{"csName", nullptr}, {"extra", 1}}}}},
         {"csReward", {{"drop", true}}}});
    // The replaced body is HTML, so it is read raw and not as JSON.
    httplib::Client client("127.0.0.1", backend.Port());
    auto down = client.Post("/request/config", "{}", "application/json");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 500);
    EXPECT_EQ(down->body, "<html>down</html>");
    const auto patched = Post("csNameCreate", {{"packageName", kPackage}});
    EXPECT_EQ(patched.value("result", -1), 0);
    EXPECT_FALSE(patched.contains("csName"));
    EXPECT_EQ(patched.value("extra", 0), 1);
    // Cut mid-answer: the client gets no answer.
    EXPECT_FALSE(client.Post("/request/csReward", "{}", "application/json"));
}

// The program itself: seed, serve on a free port, answer, stop on SIGTERM.
TEST_F(BackendServer, TheProgramSeedsServesAndStops) {
    testsupport::TempDir dir;
    const std::string db = (dir / "b.db").string();
    const std::string seed = std::string(TQ_BACKEND_EXE) + " seed --db " + db + " --package " + kPackage;
    // The seed run has to end before the server opens the same database.
    ASSERT_EQ(std::system((seed + " > /dev/null").c_str()), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, so its first line can be read
    // here.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {TQ_BACKEND_EXE, "serve", "--db", db, "--port", "0"};
    std::vector<char*> argv;
    // The pointers refer into args, which must stay unchanged until the spawn. The list ends with
    // a null pointer, as posix_spawn requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TQ_BACKEND_EXE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that dies early gives end of file.
    // Otherwise the read below would wait forever.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    // Port 0 lets the system choose, so the real port is the number after the last colon of the
    // printed line. Having read that line also means the server is ready for the request.
    const int port = std::stoi(line.substr(line.rfind(':') + 1));
    EXPECT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto res =
        client.Post("/request/config", nlohmann::json{{"packageName", kPackage}}.dump(), "application/json");
    ASSERT_TRUE(res);
    // Seeded without a banner: the project is known, it has no banner.
    EXPECT_EQ(nlohmann::json::parse(res->body).value("result", -1), 1405);
    // The program must handle SIGTERM and leave with code 0; being killed by the signal would fail
    // WIFEXITED. Waiting for the exit also ensures that the server is done with the database
    // before the grant.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string grant =
        std::string(TQ_BACKEND_EXE) + " grant --db " + db + " --cs PlayerX --type coin --value 500";
    EXPECT_EQ(std::system((grant + " > /dev/null").c_str()), 0);
    // Opened in this process to show that the grant and the one served request were kept on disk
    // by the two program runs.
    backend::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(db, &error)) << error;
    EXPECT_EQ(store.PendingCount("PlayerX"), 1);
    EXPECT_EQ(store.Requests().size(), 1u);
}

}  // namespace
