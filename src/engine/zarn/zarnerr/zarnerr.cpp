/*
 * Builds the two errors that have a kind of their own, which callers tell apart by GetKind rather
 * than by message.
 */
#include "zarn/zarnerr/zarnerr.h"

namespace zarn::zarnerr {

Error NotLoadedError() { return Error("File not loaded", Kind::NotLoaded); }

Error ExistingFontError() {
    return Error("Font already existed, overwriting it now", Kind::ExistingFont);
}

}  // namespace zarn::zarnerr
