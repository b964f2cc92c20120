/*
 * Runs the HTTP client against servers on the loopback address and checks what the caller gets for
 * good answers, for failures and at shutdown. PostJson hands a request over, it finishes in the
 * background, and its callback runs only inside DispatchCompleted, so the tests wait with WaitIdle
 * before they dispatch. LocalServer answers over plain HTTP and SelfSignedServer over TLS; both
 * listen on a thread of their own and are ready for requests once constructed. The tests declare
 * the server before the client, so the client is gone before its server stops.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "platform/HttpClient.h"
#include "support/ScopedSettings.h"

using platform::HttpClient;
using platform::HttpError;
using platform::HttpOptions;
using platform::HttpResponse;

namespace {

// A local server on 127.0.0.1 with one route per kind of answer.
class LocalServer {
  public:
    LocalServer() {
        server_.Post("/request/config", [](const httplib::Request& req, httplib::Response& res) {
            // Parsing with exceptions off gives a discarded value for a bad body; the answer then
            // carries null under "got", and the handler does not throw.
            auto body = nlohmann::json::parse(req.body, nullptr, false);
            nlohmann::json answer = {{"result", 0},
                                     {"contentType", req.get_header_value("Content-Type")},
                                     {"got", body.is_discarded() ? nlohmann::json() : body}};
            res.set_content(answer.dump(), "application/json");
        });
        // Counts the request in, then holds the answer until the destructor sets release_. The
        // wait gives up mutex_ meanwhile, so WaitForSlowRequest and the destructor can take it.
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++entered_;
            entered.notify_all();
            released_.wait(lock, [&] { return release_; });
            res.set_content("{\"result\":0}", "application/json");
        });
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"result\":900}", "application/json");
        });
        server_.Post("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        server_.Post("/big", [](const httplib::Request&, httplib::Response& res) {
            // Sent with its length, 204800 bytes, in the header, so a client can tell that it is
            // too large before the body arrives.
            res.set_content(std::string(200 * 1024, 'a'), "application/json");
        });
        server_.Post("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sent without a total length, so only counting the bytes as they come in can show
            // that the answer is too large. The offset is what has been sent so far: 25 chunks of
            // 16 KiB reach 400 KiB, and the next call ends the answer.
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 400 * 1024) {
                    sink.done();
                    return true;
                }
                std::string chunk(16 * 1024, 'b');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Binding comes before the thread starts, so port_ is settled before Url can be called.
        // The system picks a free port, which keeps test runs side by side from clashing.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, so a first request cannot come too
        // early and stop() has a running server to end.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // Handlers parked in /slow are let go first. The listening thread ends only after its handlers
    // have returned, so join would hang if release_ were still false.
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    // Blocks until a request to /slow has reached the server.
    void WaitForSlowRequest() {
        std::unique_lock lock(mutex_);
        // Testing the count also covers a request that arrived before this call, whose
        // notification has already passed.
        entered.wait(lock, [&] { return entered_ > 0; });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::condition_variable entered;
    int entered_ = 0;
};

// Takes one request through its whole life on the calling thread: post, wait, dispatch, then check
// that the callback ran exactly once. The callback writes to locals by reference, so the dispatch
// has to happen before this returns.
HttpResponse Exchange(HttpClient& client, const std::string& url, HttpOptions options = {}) {
    HttpResponse got;
    int calls = 0;
    client.PostJson(
        url, {{"packageName", "com.example.tarsel"}},
        [&](const HttpResponse& r) {
            got = r;
            ++calls;
        },
        options);
    EXPECT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    client.DispatchCompleted();
    EXPECT_EQ(calls, 1);
    return got;
}

}  // namespace

TEST(HttpClient, PostsJsonAndHandsTheAnswerToTheMainLoop) {
    LocalServer server;
    HttpClient client;
    bool called = false;
    HttpResponse got;
    client.PostJson(server.Url("/request/config"), {{"packageName", "com.example.tarsel"}},
                    [&](const HttpResponse& r) {
                        called = true;
                        got = r;
                    });
    ASSERT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    // Finished, but nothing runs until the main loop asks.
    EXPECT_FALSE(called);
    // A finished request still counts as in flight until its callback has run.
    EXPECT_EQ(client.InFlight(), 1);
    EXPECT_EQ(client.DispatchCompleted(), 1);
    ASSERT_TRUE(called);
    EXPECT_EQ(client.InFlight(), 0);
    ASSERT_TRUE(got.Ok()) << got.message;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.json["result"], 0);
    EXPECT_EQ(got.json["got"]["packageName"], "com.example.tarsel");
    // Only the start is compared, as a charset may follow the media type.
    EXPECT_EQ(got.json["contentType"].get<std::string>().rfind("application/json", 0), 0u);
}

TEST(HttpClient, SeveralRequestsRunAtOnce) {
    LocalServer server;
    HttpClient client;
    // Needs no lock although four requests overlap: the callbacks run one after another inside
    // DispatchCompleted on this thread.
    int answered = 0;
    for (int i = 0; i < 4; ++i)
        client.PostJson(server.Url("/request/config"), {{"n", i}}, [&](const HttpResponse& r) {
            EXPECT_TRUE(r.Ok());
            ++answered;
        });
    ASSERT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(client.DispatchCompleted(), 4);
    EXPECT_EQ(answered, 4);
}

TEST(HttpClient, EachFailureIsReportedAndLogged) {
    LocalServer server;
    HttpClient client;
    HttpOptions shortWait;
    // /slow gives no answer while the server lives, so this limit is what ends that request, and
    // it keeps the test short.
    shortWait.timeout = std::chrono::milliseconds(300);
    HttpOptions smallCap;
    // Below both large answers, 200 KiB with a known length and 400 KiB in chunks, so each way of
    // noticing the size is exercised.
    smallCap.maxAnswerBytes = 64 * 1024;
    struct Case {
        std::string url;
        HttpOptions options;
        HttpError error;
    };
    // One case for each way to fail. The file URL must be turned away and not read, /text has a
    // good status but no JSON in its body, and the last case counts on nothing listening on port
    // 1, so the connection itself fails.
    const Case cases[] = {
        {server.Url("/slow"), shortWait, HttpError::Timeout},
        {server.Url("/fail"), {}, HttpError::Status},
        {server.Url("/text"), {}, HttpError::NotJson},
        {server.Url("/big"), smallCap, HttpError::TooLarge},
        {server.Url("/big-chunked"), smallCap, HttpError::TooLarge},
        {"file:///etc/passwd", {}, HttpError::Refused},
        {"https://127.0.0.1:1/request/config", shortWait, HttpError::Network},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a line logged for an earlier request cannot satisfy the
        // check.
        engine::LogCapture log;
        HttpResponse r = Exchange(client, c.url, c.options);
        EXPECT_EQ(r.error, c.error) << c.url << ": " << r.message;
        EXPECT_FALSE(r.Ok()) << c.url;
        EXPECT_TRUE(log.Contains("http POST")) << c.url;
        // A bad status counts as the error even though the body is valid JSON, and both still
        // reach the caller.
        if (c.error == HttpError::Status) {
            EXPECT_EQ(r.status, 500);
            EXPECT_EQ(r.body, "{\"result\":900}");
        }
        if (c.error == HttpError::TooLarge) {
            // Whatever was kept of the answer stays within the cap of 65536 bytes.
            EXPECT_LE(r.body.size(), smallCap.maxAnswerBytes);
        }
    }
}

TEST(HttpClient, TlsToAPlainServerFails) {
    LocalServer server;
    HttpClient client;
    std::string url = server.Url("/request/config");
    // Position 4 is the colon after "http", so this gives an https address on the same port. The
    // client then starts a TLS handshake that the plain server cannot complete.
    url.insert(4, "s");
    HttpResponse r = Exchange(client, url);
    EXPECT_EQ(r.error, HttpError::Network) << r.message;
}

namespace {

// A TLS server on 127.0.0.1 whose certificate nobody vouches for.
class SelfSignedServer {
  public:
    // Makes a throwaway key and a certificate signed with that same key, then serves one route
    // with them. The route would answer properly, so a failure comes from the TLS side.
    SelfSignedServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // The stored number is one less than the version, so 2 means X.509 version 3.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from now for 3600 seconds, so expiry cannot be the reason for a refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        // This is the certificate's own name object, so the entry added below changes the
        // certificate in place. The same name then serves as issuer, as a self-signed certificate
        // needs.
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        // Comes last because the signature covers the fields set above.
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Post("/request/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"result\":0}", "application/json");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    // Taken down in the reverse order of construction: the listening thread, the server, then the
    // certificate and key it was given.
    ~SelfSignedServer() {
        server_->stop();
        thread_.join();
        server_.reset();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/request/config"; }

  private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace

TEST(HttpClient, UnverifiedCertificateIsRefused) {
    SelfSignedServer server;
    HttpClient client;
    HttpResponse r = Exchange(client, server.Url());
    // Failed verification is reported as a network error, so only the message tells it from a lost
    // connection. No part of the answer may be handed over.
    EXPECT_EQ(r.error, HttpError::Network);
    EXPECT_NE(r.message.find("certificate"), std::string::npos) << r.message;
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpClient, DestroyedClientRunsNoCallback) {
    LocalServer server;
    bool called = false;
    {
        HttpClient client;
        client.PostJson(server.Url("/request/config"), {}, [&](const HttpResponse&) { called = true; });
        // The answer is now complete but not dispatched, which is the state in which the client is
        // destroyed at the end of this block.
        ASSERT_TRUE(client.WaitIdle(std::chrono::seconds(10)));
    }
    EXPECT_FALSE(called);
}

TEST(HttpClient, DestroyingStopsAHangingRequestPromptly) {
    LocalServer server;
    bool called = false;
    auto client = std::make_unique<HttpClient>();
    client->PostJson(server.Url("/slow"), {}, [&](const HttpResponse&) { called = true; });
    // Without this the client might go before the request was sent, and the time measured would
    // say nothing about a hanging transfer.
    server.WaitForSlowRequest();
    // The server now says nothing; libcurl alone would look at the abort only every 200 ms or more.
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    // The limit lies below that 200 ms, so a destructor that merely waited for the next look at
    // the abort would fail here.
    EXPECT_LT(took, std::chrono::milliseconds(120));
    EXPECT_FALSE(called);
}

TEST(HttpOptions, ReadFromTheSettingsWithSaneBounds) {
    {
        // Kept to this block, so these settings are gone before the next ones are installed.
        testsupport::ScopedSettings s(
            nlohmann::json{{"backend", {{"timeoutMs", 2500}, {"maxAnswerBytes", 4096}}}});
        auto o = HttpOptions::FromSettings("backend");
        EXPECT_EQ(o.timeout.count(), 2500);
        EXPECT_EQ(o.maxAnswerBytes, 4096u);
    }
    // A negative time and text in place of a number: each field falls back to its own default.
    testsupport::ScopedSettings s(
        nlohmann::json{{"backend", {{"timeoutMs", -1}, {"maxAnswerBytes", "big"}}}});
    auto o = HttpOptions::FromSettings("backend");
    EXPECT_EQ(o.timeout, HttpOptions{}.timeout);
    EXPECT_EQ(o.maxAnswerBytes, HttpOptions{}.maxAnswerBytes);
}
