/*
 * Stores bus handlers three levels deep: event name, then caller, then a list per priority. Store
 * sends a handler to its list and makes any missing level; RemoveSlot clears one slot and creates
 * nothing; RemoveAll drops a caller's store or whole names. Slots are reused, so an index from
 * Store names its handler until that handler is removed. Describe walks the maps into one line.
 */
#include "zarn/event/binding_map.h"

#include <algorithm>
#include <utility>

namespace zarn::event {

int BindableList::Store(Bindable fn) {
    // nextEmpty_ is always the lowest empty slot, or the size when none is empty. Example: with
    // slots [f, -, g] and nextEmpty_ 1, the handler goes into slot 1, and the scan then skips g
    // and stops at 3.
    std::size_t slot = nextEmpty_;
    if (slot == sl_.size()) {
        sl_.push_back(std::move(fn));
    } else {
        sl_[slot] = std::move(fn);
    }
    nextEmpty_ = slot + 1;
    while (nextEmpty_ < sl_.size() && sl_[nextEmpty_]) ++nextEmpty_;
    return static_cast<int>(slot);
}

void BindableList::Remove(int slot) {
    // Out-of-range indexes are ignored; removing an empty slot leaves it empty.
    if (slot < 0 || static_cast<std::size_t>(slot) >= sl_.size()) return;
    sl_[static_cast<std::size_t>(slot)] = nullptr;
    nextEmpty_ = std::min(nextEmpty_, static_cast<std::size_t>(slot));
}

BindableList& BindableStore::List(int priority) {
    if (priority == 0) return default_;
    auto& levels = priority > 0 ? high_ : low_;
    // Priority 3 lives at high_[2] and -2 at low_[1]. The vector grows to that depth and leaves
    // null holes below, which are filled only when used.
    auto at = static_cast<std::size_t>(priority > 0 ? priority : -priority);
    if (levels.size() < at) levels.resize(at);
    auto& list = levels[at - 1];
    if (!list) list = std::make_unique<BindableList>();
    return *list;
}

const BindableList* BindableStore::Find(int priority) const {
    if (priority == 0) return &default_;
    const auto& levels = priority > 0 ? high_ : low_;
    auto at = static_cast<std::size_t>(priority > 0 ? priority : -priority);
    // A priority past the end of the vector, or a hole never bound, gives null, and neither case
    // grows anything.
    if (at > levels.size()) return nullptr;
    return levels[at - 1].get();
}

bool BindingMap::Store(const BindingOption& option, Bindable fn) {
    if (!fn || !ValidPriority(option.Priority)) return false;
    bindingMap_[option.Name][option.CallerID].List(option.Priority).Store(std::move(fn));
    return true;
}

void BindingMap::RemoveSlot(const Binding& binding) {
    if (!ValidPriority(binding.Priority)) return;
    auto name = bindingMap_.find(binding.Name);
    if (name == bindingMap_.end()) return;
    auto caller = name->second.find(binding.CallerID);
    if (caller == name->second.end()) return;
    // Find is checked first so that removing at a priority never bound does not create its list.
    if (caller->second.Find(binding.Priority) == nullptr) return;
    caller->second.List(binding.Priority).Remove(binding.index);
}

void BindingMap::RemoveFromName(std::map<std::string, CallerMap, std::less<>>::iterator it, CID caller) {
    // The name's entry is erased once its last caller is gone, so empty names never stay in the
    // map.
    if (!caller.IsGlobal()) {
        it->second.erase(caller);
        if (!it->second.empty()) return;
    }
    bindingMap_.erase(it);
}

void BindingMap::RemoveAll(const BindingOption& option) {
    if (!option.Name.empty()) {
        auto it = bindingMap_.find(option.Name);
        if (it != bindingMap_.end()) RemoveFromName(it, option.CallerID);
        return;
    }
    for (auto it = bindingMap_.begin(); it != bindingMap_.end();) {
        // The next iterator is taken first because RemoveFromName may erase the current one.
        auto next = std::next(it);
        RemoveFromName(it, option.CallerID);
        it = next;
    }
}

const CallerMap* BindingMap::Callers(std::string_view name) const {
    auto it = bindingMap_.find(name);
    return it == bindingMap_.end() ? nullptr : &it->second;
}

namespace {

int Occupied(const BindableList& list) {
    return static_cast<int>(std::count_if(list.Slots().begin(), list.Slots().end(),
                                          [](const Bindable& fn) { return static_cast<bool>(fn); }));
}

void DescribeStore(std::string& out, const BindableStore& store) {
    out += '[';
    bool first = true;
    for (int priority = store.HighIndex(); priority >= -store.LowIndex(); --priority) {
        const BindableList* list = store.Find(priority);
        // The default list always prints, even as 0:0. Priorities print highest first, as in [2:1
        // 0:0 -1:3], and only occupied slots are counted.
        if (list == nullptr || (priority != 0 && list->Slots().empty())) continue;
        if (!first) out += ' ';
        first = false;
        out += std::to_string(priority) + ':' + std::to_string(Occupied(*list));
    }
    out += ']';
}

}  // namespace

std::string BindingMap::Describe() const {
    std::string out = "map[";
    bool firstName = true;
    for (const auto& [name, callers] : bindingMap_) {
        if (!firstName) out += ' ';
        firstName = false;
        out += name + ":{";
        bool firstCaller = true;
        for (const auto& [caller, store] : callers) {
            if (!firstCaller) out += ' ';
            firstCaller = false;
            out += caller.String();
            DescribeStore(out, store);
        }
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace zarn::event
