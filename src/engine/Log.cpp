/*
 * Writes log lines to stderr and an optional file, and passes messages on to registered sinks. One
 * shared state, made on first use and guarded by a mutex, holds the file, the settings and the
 * sinks. The minimum level limits only what is written: sinks get every message. LogCapture is
 * such a sink, storing messages under its own mutex from construction to destruction.
 */
#include "engine/Log.h"
#include "engine/LocalTime.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel minLevel = LogLevel::Debug;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that may still log
    return *state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Matches the exact lower-case names; on failure out is left untouched.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Warning, LogLevel::Error}) {
        if (name == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // The previous file is already closed, so a failed open leaves no log file at all, and Write
    // skips that part.
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file && s.toStderr) std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetMinLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

void Log::SetStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.minLevel) {
            const std::string line = std::string("[") + LevelName(level) + "] " + std::string(message) + "\n";
            if (s.toStderr) std::fputs(line.c_str(), stderr);
            if (s.file) {
                std::fputs(LocalTimeText(std::time(nullptr), "%Y-%m-%d %H:%M:%S ").c_str(), s.file);
                std::fputs(line.c_str(), s.file);
                // Flushed per message, so lines do not wait in the program's buffer if it ends
                // abruptly.
                std::fflush(s.file);
            }
        }
        sinks = s.sinks;
    }
    // Runs on a copy after the lock is released, so a sink may itself log, or add and remove
    // sinks, without deadlock.
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused; as the map is ordered by id, sinks are called in the
    // order they were added.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view part) const {
    return Count(part) > 0;
}

// Counts messages, not occurrences: "a" in a single message "banana" counts once. An empty part
// matches every message.
size_t LogCapture::Count(std::string_view part) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& e : entries_)
        if (e.text.find(part) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
