#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TemplateContext.h"

// A component that writes every hook it gets into a shared trace as "<object>.<hook>".
struct Trace {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    // The lines that start with a prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

class Recorder : public engine::Component {
  public:
    static inline Trace* trace = nullptr;
    std::string label;  // set from the template ("label"), else the object's name

    std::string Who() const { return label.empty() ? GetGameObject()->Name() : label; }
    void Log(const char* hook) {
        if (trace) trace->Add(Who() + "." + hook);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override {
        ctx.Read(def, "label", label);
    }
};

// Installs a fresh trace for one test.
struct ScopedTrace {
    Trace trace;
    ScopedTrace() { Recorder::trace = &trace; }
    ~ScopedTrace() { Recorder::trace = nullptr; }
};
