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
// cached yet.
Result<DataPtr> LoadWav(const std::string& directory, const std::string& name);

// Loads every ".wav" file (any letter case) in the directory listing through
// the file access; other files are logged at ERROR and skipped,
// sub-directories ignored. The first load error stops the batch and is
// returned, as is a listing error.
Status BatchLoad(const std::string& directory);

// BatchLoad in two halves, so that other start-up work overlaps the
// loading: StartBatchLoad lists the directory and starts reading the sounds
// on other tasks; Finish waits for them and then logs, caches and stops at
// the first error exactly as BatchLoad. Nothing is cached before Finish, so
// a batch dropped unfinished (its destructor waits for the tasks) leaves
// the cache as it was.
class BatchLoading {
public:
    struct State;
    explicit BatchLoading(std::shared_ptr<State> state);
    BatchLoading(BatchLoading&&) = default;
    BatchLoading& operator=(BatchLoading&&) = delete;
    ~BatchLoading();

    Status Finish() &&;

private:
    std::shared_ptr<State> state_;
};
BatchLoading StartBatchLoad(const std::string& directory);

// The cached sounds of the names in order, or NotLoadedError at the first
// name never loaded.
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
