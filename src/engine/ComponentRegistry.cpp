/*
 * Keeps the table from registered names to the types that make components, and a counter that
 * moves whenever the table changes. Types are immutable and shared: whoever holds one can go on
 * creating from it after its name is replaced or removed. Code that caches look-ups compares
 * Generation to tell whether they are stale.
 */
#include "engine/ComponentRegistry.h"

#include <map>

#include "engine/Component.h"
#include "engine/InternedText.h"

namespace engine {
namespace {
using Table = std::map<std::string, std::shared_ptr<const ComponentRegistry::Type>, std::less<>>;

// Built on first use, so registration does not depend on the order in which static objects are
// initialized.
Table& Types() {
    static Table table;
    return table;
}

uint64_t& GenerationCounter() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

void ComponentRegistry::Register(std::string name, Factory factory, Copier copy, const std::type_info* made) {
    // Leaving early here keeps the generation as it was, so earlier look-ups stay valid. A type
    // registered without its class (made is null) is replaced every time.
    if (auto it = Types().find(name);
        made && it != Types().end() && it->second->made && *it->second->made == *made && it->second->copy == copy)
        return;
    ++GenerationCounter();
    // The name is copied and interned before the next line moves it into the key.
    auto type = std::make_shared<const Type>(Type{name, std::move(factory), copy, &InternedText(name), made});
    Types()[std::move(name)] = std::move(type);
}

std::shared_ptr<const ComponentRegistry::Type> ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const Type& type) {
    if (!type.factory) return nullptr;
    auto c = type.factory();
    if (c) c->typeName_ = type.label;
    return c;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto type = Find(name);
    return type ? Create(*type) : nullptr;
}

uint64_t ComponentRegistry::Generation() {
    return GenerationCounter();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Types().find(name) != Types().end();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, type] : Types()) out.push_back(name);
    return out;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end()) return;
    ++GenerationCounter();
    Types().erase(it);
}

}  // namespace engine
