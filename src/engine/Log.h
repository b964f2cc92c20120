#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

// The game's log: every line goes to stderr and, once opened, to the log file in the data folder.
// Thread-safe; sinks let tests read what was logged.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void OpenFile(const std::string& path);
    static void CloseFile();
    static void SetMinLevel(LogLevel level);
    static void SetStderr(bool on);
    static void Write(LogLevel level, std::string_view message);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static const char* LevelName(LogLevel level);
    // "debug", "warning" or "error" (the names LevelName gives); false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& out);
};

inline void LogDebug(std::string_view m) {
    Log::Write(LogLevel::Debug, m);
}
inline void LogWarning(std::string_view m) {
    Log::Write(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
    Log::Write(LogLevel::Error, m);
}

// Collects the lines logged during its lifetime (for tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view part) const;
    size_t Count(std::string_view part) const;
    void Clear();

  private:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int id_ = 0;
};

}  // namespace engine
