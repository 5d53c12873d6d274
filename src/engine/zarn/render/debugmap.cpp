/*
 * Keeps one process-wide map from names to renderables behind a mutex, created on first use, so
 * any task can register or look up a renderable for the debug console.
 */
#include "zarn/render/debugmap.h"

#include <map>
#include <mutex>

namespace zarn::render {
namespace {

struct DebugMap {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Renderable>> named;
};

DebugMap& TheMap() {
    static DebugMap map;
    return map;
}

}  // namespace

void UpdateDebugMap(const std::string& name, std::shared_ptr<Renderable> r) {
    DebugMap& m = TheMap();
    std::lock_guard lock(m.mutex);
    m.named[name] = std::move(r);
}

std::pair<std::shared_ptr<Renderable>, bool> GetDebugRenderable(const std::string& name) {
    DebugMap& m = TheMap();
    std::lock_guard lock(m.mutex);
    auto it = m.named.find(name);
    // The flag tells a missing name apart from a name stored with a null renderable.
    if (it == m.named.end()) return {nullptr, false};
    return {it->second, true};
}

}  // namespace zarn::render
