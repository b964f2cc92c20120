#pragma once
#include <string_view>

#include "engine/Vector3.h"

// A debug facade shaped like the engine's debug interface. Its logging calls are switched off on
// purpose; the rest answers what the build is.
class Debugtt {
  public:
    Debugtt() = delete;

    static inline bool developerConsoleVisible = false;
#ifdef TQ_DEV_BUILD
    static constexpr bool isDebugBuild = true;
#else
    static constexpr bool isDebugBuild = false;
#endif
    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}
    // No debug lines are drawn in this game.
    static void DrawLine(const engine::Vector3&, const engine::Vector3&) {}
    static void DrawRay(const engine::Vector3&, const engine::Vector3&) {}

    template <typename... A>
    static void Assert(bool, A&&...) {}
    template <typename... A>
    static void Log(A&&...) {}
    template <typename... A>
    static void LogError(A&&...) {}
    template <typename... A>
    static void LogWarning(A&&...) {}
    template <typename... A>
    static void LogFormat(A&&...) {}
    template <typename... A>
    static void LogWarningFormat(A&&...) {}
    template <typename... A>
    static void LogErrorFormat(A&&...) {}
    template <typename... A>
    static void LogException(A&&...) {}
};
