#pragma once

#include <any>
#include <memory>
#include <utility>

#include "characters/player.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/cid.h"

namespace characters::detail {

// A handler bound on the player's identifier: fn(player, payload) runs on
// the player behind the caller, and the binding is kept. A caller that is
// no player is logged and left alone.
template <class Fn>
zarn::event::Bindable OnPlayer(Fn fn) {
    return [fn = std::move(fn)](zarn::event::CID id, const std::any& payload) {
        const std::shared_ptr<Player> p = id.E<Player>();
        if (!p) {
            zarn::dlog::Error("A player's handler is bound to", id, "which is no player");
            return zarn::event::KeepBinding;
        }
        fn(*p, payload);
        return zarn::event::KeepBinding;
    };
}

}  // namespace characters::detail
