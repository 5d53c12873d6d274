#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zarn/audio/data.h"
#include "zarn/zarnerr/zarnerr.h"

// The sound cache: one loaded sound per WAV file name (without directory,
// e.g. "Footstep_1.wav"), filled at start-up by batch loading and read by
// every play afterwards.
//
//   audio::BatchLoad(wd + "/assets/audio");
//   audio::PlayWav("Footstep_1.wav");
namespace zarn::audio {

// The cached sound of name, loading directory/name first when it is not
// cached yet (after waiting, when it is a late sound being read).
Result<DataPtr> LoadWav(const std::string& directory, const std::string& name);

// Loads every ".wav" file (any letter case) in the directory listing through
// the file access; other files are logged at ERROR and skipped,
// sub-directories ignored. The first load error stops the batch and is
// returned, as is a listing error.
Status BatchLoad(const std::string& directory);

// The names of the sounds a game's first scenes never play (its songs,
// which are also its largest files): a batch reads them after the others,
// and start-up lets the first scene begin before they are read. From the
// moment a batch lists one of them until its load has ended, every lookup
// of that name (GetSounds, LoadWav, and so every play) waits for it, so
// nothing ever finds such a sound missing only because it is still being
// read. Set before the batch starts; a later batch reads the new names.
void SetLateSounds(std::vector<std::string> names);

// BatchLoad in parts, so that other start-up work overlaps the loading:
// StartBatchLoad lists the directory and starts reading the sounds other
// than the late ones on other tasks; FinishFirst waits for them and then
// logs, caches and stops at the first error exactly as BatchLoad; LoadLate
// then reads and caches the late ones. Nothing is cached before
// FinishFirst, so a batch dropped unfinished (its destructor waits for the
// tasks) leaves the cache as it was, and its late sounds are never read:
// their lookups stop waiting and find them not loaded, as when an error
// ends the batch first.
class BatchLoading {
public:
    struct State;
    explicit BatchLoading(std::shared_ptr<State> state);
    BatchLoading(BatchLoading&&) = default;
    BatchLoading& operator=(BatchLoading&&) = delete;
    ~BatchLoading();

    // FinishFirst, then LoadLate when it succeeded.
    Status Finish() &&;
    // Once only.
    Status FinishFirst();
    // Reads the late sounds side by side, caching each as soon as it is
    // read; a bad one is logged and left out, and the first such error is
    // returned once all have ended. Only after FinishFirst succeeded;
    // otherwise it reads nothing. While the process ends, the sounds not yet
    // begun are left out.
    Status LoadLate() &&;

private:
    std::shared_ptr<State> state_;
};
BatchLoading StartBatchLoad(const std::string& directory);

// The cached sounds of the names in order, or NotLoadedError at the first
// name never loaded. Waits while a late sound among them is being read.
Result<std::vector<DataPtr>> GetSounds(const std::vector<std::string>& names);

// Caches a sound made some other way (in memory, or a stand-in in tests)
// under name; an existing entry is replaced.
void StoreWav(const std::string& name, DataPtr data);

// The name a sound is cached under, or "" for one never cached. Looks at
// every entry: for reports, not for playing.
std::string CachedName(const Data& data);

// Starts the sound output once. Without a sound device the output is silent
// (a WARN); any other failure ends the process.
void InitWinAudio();

}  // namespace zarn::audio
