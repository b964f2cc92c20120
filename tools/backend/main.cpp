// tq_backend: the game's backend on this machine, its data in one SQLite file.
//   tq_backend seed  --db FILE --package NAME [--banner PNG] [--banner-uid N]
//   tq_backend serve --db FILE [--host 127.0.0.1] --port N [--faults FILE]
//   tq_backend grant --db FILE --cs NAME --type coin --value 500 [--package NAME]
// serve prints "listening on HOST:PORT" once it accepts, and stops on SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <thread>

#include "BackendServer.h"
#include "BackendStore.h"

namespace {

// Exit code 2 marks a malformed command line; Fail returns 1.
int Usage() {
    std::cerr << "usage:\n"
                 "  tq_backend seed  --db FILE --package NAME [--banner PNG] [--banner-uid N]\n"
                 "  tq_backend serve --db FILE [--host 127.0.0.1] --port N [--faults FILE]\n"
                 "  tq_backend grant --db FILE --cs NAME --type TYPE --value N [--package NAME]\n";
    return 2;
}

// Returns false only when the file cannot be opened, and then leaves out unchanged. An empty file
// succeeds with empty content.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ToInt(const std::string& text, int64_t& value) {
    try {
        size_t used = 0;
        value = std::stoll(text, &used);
        // The whole text must be a number: "12x" uses 2 of 3 characters and is refused, though
        // value is then already 12. Empty or too large input makes stoll throw, which also gives
        // false.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

int Fail(const std::string& why) {
    std::cerr << "tq_backend: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> opt;
    // Options come in pairs: --port 8080 is stored as "port" with "8080". A repeated option keeps
    // its last value, and an unknown one is stored but not reported.
    for (int i = 2; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return Usage();
        opt[key.substr(2)] = argv[++i];
    }
    if (!opt.count("db")) return Usage();
    backend::BackendStore store;
    std::string error;
    if (!store.Open(opt["db"], &error)) return Fail("cannot open " + opt["db"] + ": " + error);

    if (command == "seed") {
        if (!opt.count("package")) return Usage();
        // Stays empty without --banner, and Seed then leaves a stored banner as it is.
        std::optional<backend::BackendStore::Banner> banner;
        if (opt.count("banner")) {
            backend::BackendStore::Banner b;
            std::string bytes;
            if (!ReadFile(opt["banner"], bytes)) return Fail("cannot read the banner " + opt["banner"]);
            b.image.assign(bytes.begin(), bytes.end());
            int64_t uid = 7;
            // ToInt runs only if the option was given, otherwise the default stays. Zero is
            // refused because ProjectBanner treats it as no banner, and the upper limit keeps the
            // cast to int below exact.
            if (opt.count("banner-uid") && (!ToInt(opt["banner-uid"], uid) || uid <= 0 || uid > INT32_MAX))
                return Fail("--banner-uid wants a positive whole number");
            b.uid = static_cast<int>(uid);
            b.name = "Tavrin and Nerel";
            b.androidUrl = "https://play.example.invalid/store/apps/details?id=" + opt["package"];
            b.iosUrl = "https://apps.example.invalid/app/tarsel-quillon";
            banner = std::move(b);
        }
        if (!store.Seed(opt["package"], banner, &error)) return Fail("seed: " + error);
        std::cout << "seeded " << opt["db"] << " for " << opt["package"] << (banner ? " with a banner" : "")
                  << "\n";
        return 0;
    }
    if (command == "grant") {
        int64_t value = 0;
        if (!opt.count("cs") || !opt.count("type") || !opt.count("value")) return Usage();
        if (!ToInt(opt["value"], value)) return Fail("--value wants a whole number");
        // Without --package the name is empty, which Grant takes as the first project.
        if (!store.Grant(opt.count("package") ? opt["package"] : "", opt["cs"], opt["type"], value, &error))
            return Fail("grant: " + error);
        std::cout << "granted " << opt["type"] << " " << value << " to " << opt["cs"] << "\n";
        return 0;
    }
    if (command != "serve") return Usage();

    int64_t port = -1;
    // Port 0 is allowed and lets Bind choose a free one.
    if (!opt.count("port") || !ToInt(opt["port"], port) || port < 0 || port > 65535) return Usage();
    const std::string host = opt.count("host") ? opt["host"] : "127.0.0.1";
    nlohmann::json faults = nlohmann::json::object();
    if (opt.count("faults")) {
        std::string text;
        if (!ReadFile(opt["faults"], text)) return Fail("cannot read the faults " + opt["faults"]);
        faults = nlohmann::json::parse(text, nullptr, false);
        // Malformed JSON parses to a discarded value, which is no object either, so this one check
        // covers both cases.
        if (!faults.is_object()) return Fail("the faults file is not a JSON object");
    }
    // SIGINT and SIGTERM are taken by one thread that stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, because new threads inherit the mask. Otherwise a signal
    // could reach a server thread and end the process instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);

    backend::BackendServer server(store, faults);
    // Comes before the waiter thread starts: returning with a thread not yet joined would
    // terminate the program.
    if (!server.Bind(host, static_cast<int>(port), &error)) return Fail(error);
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
    });
    // Prints the port actually bound, which differs from the option when that was 0. The flush
    // lets a program reading through a pipe see the line at once.
    std::cout << "listening on " << host << ":" << server.Port() << std::endl;
    server.Run();
    // Run ended by itself (not through a signal): wake the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter uses server and stopSignals by reference, so it has to finish before main
    // destroys them.
    waiter.join();
    return 0;
}
