#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Component types by the names templates and scenes use ("UISprite", "PausePopupUI"). Each library
// registers its types from one function that main and the tests call (static libraries drop
// self-registering objects, so registration is explicit):
//   engine::ComponentRegistry::Register<UISprite>("UISprite");
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Copier = std::unique_ptr<Component> (*)(const Component&);
    // A registered type: its name and what makes one. A compiled template holds the types of its
    // components, so an instance makes them without a look-up by name.
    struct Type {
        std::string name;
        Factory factory;
        Copier copy = nullptr;               // RegisterCopied types: a copy of one configured from an entry
        const std::string* label = nullptr;  // the name, interned (what its components' TypeName returns)
        const std::type_info* made = nullptr;  // the class it makes, when registered by class
    };

    // A second registration of a name replaces the first, unless both name the same class the same
    // way (a game started again in the same process): then nothing changes.
    static void Register(std::string name, Factory factory, Copier copy = nullptr,
                         const std::type_info* made = nullptr);
    template <typename T>
    static void Register(std::string name) {
        Register(
            std::move(name), [] { return std::unique_ptr<Component>(new T()); }, nullptr, &typeid(T));
    }
    // A type whose Configure only reads its entry into its own fields (no paths, nothing outside the
    // component, the same fields for the same entry): a compiled template configures one once and
    // copies it into each instance instead of reading the entry again.
    template <typename T>
    static void RegisterCopied(std::string name) {
        Register(
            std::move(name), [] { return std::unique_ptr<Component>(new T()); },
            [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); },
            &typeid(T));
    }
    // A new component of that type (its TypeName is the registered name), or nullptr.
    static std::unique_ptr<Component> Create(std::string_view name);
    // The registered type of that name, or nullptr.
    static std::shared_ptr<const Type> Find(std::string_view name);
    // A new component of the type (nullptr when its factory makes none).
    static std::unique_ptr<Component> Create(const Type& type);
    // Changes with every registration and removal, so what was resolved before can tell it is stale.
    static uint64_t Generation();
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Unregister(std::string_view name);
};

}  // namespace engine
