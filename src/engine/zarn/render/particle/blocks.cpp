#include "zarn/render/particle/blocks.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "zarn/dlog/dlog.h"

namespace zarn::render::particle {

namespace {

class BlockTable {
public:
    // Made on first use and never destroyed: sources freed during static
    // destruction still find it.
    static BlockTable& Get() {
        static BlockTable* const table = new BlockTable();
        return *table;
    }

    int Take(event::CID owner) {
        std::unique_lock lock(mutex_);
        const int block = lastOpen_;
        blocks_.emplace(block, owner);
        while (blocks_.contains(lastOpen_)) ++lastOpen_;
        return block;
    }

    void Free(int block) {
        std::unique_lock lock(mutex_);
        if (blocks_.erase(block) == 0) {
            lock.unlock();
            dlog::Verb("particle block", block, "was not taken");
            return;
        }
        if (block < lastOpen_) lastOpen_ = block;
    }

    event::CID Owner(int pID) const {
        if (pID < 0) return event::CID();
        std::shared_lock lock(mutex_);
        const auto it = blocks_.find(pID / BlockSize);
        return it == blocks_.end() ? event::CID() : it->second;
    }

private:
    BlockTable() = default;

    mutable std::shared_mutex mutex_;
    std::map<int, event::CID> blocks_;
    // Every block below lastOpen_ is taken, so lastOpen_ is the lowest free
    // one.
    int lastOpen_ = 0;
};

}  // namespace

int TakeBlock(event::CID owner) { return BlockTable::Get().Take(owner); }

void FreeBlock(int block) { BlockTable::Get().Free(block); }

event::CID BlockOwner(int pID) { return BlockTable::Get().Owner(pID); }

}  // namespace zarn::render::particle
