#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "class/registries.h"
#include "effects/effects_fixture.h"
#include "support/recording_sound.h"
#include "tools/firearms/firearm.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/cache.h"
#include "zarn/audio/ears.h"
#include "zarn/audio/font.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/event/payload.h"
#include "zarn/event/pending.h"
#include "zarn/rng/rng.h"

namespace tools::firearms::testing {

using zarn::collision::testing::Seen;
using Sound = std::shared_ptr<zarn::testsupport::RecordingSound>;

// The game's pictures from the asset bundle, and a "game" sound font whose
// ears sit at the origin (full pan 640 px away, silent at 1000 px) over a
// recording stand-in for each weapon sound.
class FirearmsTest : public effects::testing::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        auto game = std::make_shared<zarn::audio::Font>();
        game->Ears = std::make_shared<zarn::audio::Ears>(
            zarn::audio::Ears{zarn::physics::NewCell(0), zarn::physics::NewCell(0), 640, 1000});
        class_::SetSoundFonts(
            std::make_shared<const class_::SoundFontManager>(class_::SoundFontManager{{"game", game}}));
        zarn::audio::StoreWav("Gunshot_1.wav", rifleSound);
        zarn::audio::StoreWav("Gunshot_2.wav", pistolSound);
        zarn::audio::StoreWav("Wave_1.wav", spraySound);
        zarn::audio::StoreWav("Knife_1.wav", knifeSound);
        zarn::rng::Seed(19);
        InitFirearms();
    }

    // What the tests' random weapons are made from.
    zarn::rng::Generator makers{19};

    // Records every payload of the event triggered for everyone.
    template <class T>
    std::shared_ptr<Seen<T>> SeeGlobal(const std::string& event) {
        auto seen = std::make_shared<Seen<T>>();
        zarn::event::GlobalBind(Recorder(seen), event);
        zarn::event::ApplyPending();
        return seen;
    }

    // Records every payload of the event triggered on id.
    template <class T>
    std::shared_ptr<Seen<T>> SeeOn(zarn::event::CID id, const std::string& event) {
        auto seen = std::make_shared<Seen<T>>();
        id.Bind(Recorder(seen), event);
        zarn::event::ApplyPending();
        return seen;
    }

    Sound rifleSound = std::make_shared<zarn::testsupport::RecordingSound>();
    Sound pistolSound = std::make_shared<zarn::testsupport::RecordingSound>();
    Sound spraySound = std::make_shared<zarn::testsupport::RecordingSound>();
    Sound knifeSound = std::make_shared<zarn::testsupport::RecordingSound>();

private:
    template <class T>
    static zarn::event::Bindable Recorder(std::shared_ptr<Seen<T>> seen) {
        return [seen](zarn::event::CID, const std::any& p) {
            if (const T* v = zarn::event::Payload<T>(p)) seen->Add(*v);
            return 0;
        };
    }
};

}  // namespace tools::firearms::testing
