#include "zarn/render/particle/blocks.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "zarn/dlog/dlog.h"

namespace zarn::render::particle {

namespace {

// A block's owner as one task last read it, with the table's change count
// at that read; trivially destroyed, so it can be read at any time.
struct Answer {
    int block = -1;  // no answer kept
    std::uint64_t changes = 0;
    event::CID owner;
};

// Every hit rule that reaches a particle asks for the owner of its block,
// from every task, hundreds of times a frame, while blocks change hands
// about once a frame: each task keeps its last answers and asks the table
// only when a block was taken or freed since.
thread_local std::array<Answer, 8> answers;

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
        ++changes_;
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
        ++changes_;
        if (block < lastOpen_) lastOpen_ = block;
    }

    event::CID Owner(int pID) const {
        if (pID < 0) return event::CID();
        const int block = pID / BlockSize;
        Answer& kept = answers[static_cast<std::size_t>(block) % answers.size()];
        if (kept.block == block && kept.changes == changes_.load()) return kept.owner;
        std::shared_lock lock(mutex_);
        const auto it = blocks_.find(block);
        kept = Answer{block, changes_.load(), it == blocks_.end() ? event::CID() : it->second};
        return kept.owner;
    }

private:
    BlockTable() = default;

    mutable std::shared_mutex mutex_;
    std::map<int, event::CID> blocks_;
    // Every block below lastOpen_ is taken, so lastOpen_ is the lowest free
    // one.
    int lastOpen_ = 0;
    // Blocks taken and freed so far, raised under mutex_ with each change.
    std::atomic<std::uint64_t> changes_{0};
};

}  // namespace

int TakeBlock(event::CID owner) { return BlockTable::Get().Take(owner); }

void FreeBlock(int block) { BlockTable::Get().Free(block); }

event::CID BlockOwner(int pID) { return BlockTable::Get().Owner(pID); }

}  // namespace zarn::render::particle
