/*
 * Builds the player record and serves its kit, health and rappel state to the handlers that share
 * it. NewPlayer wires the body, animations, collision box, sight overlay and sounds, then binds
 * the rappel and a one-time camera centring to the frame event. Kit reads and writes go through
 * kitMutex_ with slot checks, so a bad slot gives the empty value or is ignored. Ammo counters are
 * atomics read without that lock, and the rappel props have a lock of their own. Health changes
 * raise "PlayerHurt".
 */
#include "characters/player.h"

#include <algorithm>
#include <utility>

#include "characters/player_animations.h"
#include "characters/player_bindings.h"
#include "characters/player_collision.h"
#include "characters/player_rappel.h"
#include "characters/player_sight.h"
#include "class/labels.h"
#include "effects/bursts.h"
#include "tools/firearms/make.h"
#include "ui/draw.h"
#include "zarn/collision/space.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/render/debugmap.h"
#include "zarn/render/empty.h"
#include "zarn/render/images.h"
#include "zarn/state.h"
#include "zarn/viewport.h"

namespace characters {
namespace {

constexpr int kHealth = 100;
constexpr double kMass = 64;
constexpr int kSightLayer = 49990;
// Damage of at least this sends hit signal 1; lighter blows send signal 0.
constexpr int kHardBlow = 5;
constexpr int kRationHealth = 10;

// The camera centred on (x, y).
void CentreCamera(double x, double y) {
    // The screen's corner goes half a screen up and left of the point: x 1000 on an 800-wide
    // screen gives 600.
    zarn::SetScreen(static_cast<int>(x) - zarn::ScreenWidth.load() / 2,
                    static_cast<int>(y) - zarn::ScreenHeight.load() / 2);
}

// The sign check comes first, since a negative slot cast to size_t would wrap to a huge value and
// pass.
bool InRange(int slot, std::size_t size) { return slot >= 0 && static_cast<std::size_t>(slot) < size; }

}  // namespace

int AmmoSlot(class_::Label kind) {
    // Kinds below the knife give a negative slot, and kinds 11 or more past it overflow the row;
    // both map to -1.
    const int slot = kind - class_::LabelKnife;
    return InRange(slot, AmmoSlotCount) ? slot : -1;
}

zarn::Result<std::shared_ptr<Player>> NewPlayer(std::shared_ptr<zarn::rng::Source> random) {
    // Checked first, because the aim generator is derived from it below and later weapon draws use
    // it.
    if (!random) return std::unexpected(zarn::Error("A player needs a random source"));
    auto p = std::make_shared<Player>();
    // Init hands out the entity id that the character, the collision space and the frame bindings
    // are all keyed to.
    const zarn::event::CID id = p->Init();
    p->random_ = random;
    p->aim_ = zarn::rng::DeriveLocked(*random);
    NewCharacter(*p, id);
    for (const auto& [label, handler] : playerCollisionBindings()) p->FootSpace.AddOnHit(label, handler);

    auto animations = LoadPlayerAnimations(id);
    if (!animations) return std::unexpected(animations.error());
    // Starts in the "rappeling" pose; a failure here, in the animations or in the sight ends the
    // build with that error.
    if (auto made = NewHuman(*p, *animations, "rappeling", *p, *random); !made) return std::unexpected(made.error());
    p->modes_ = PlayerBindingSet();
    SetPlayerAnimationOffsets(*p->Animation());

    auto sight = NewSight(zarn::ScreenWidth.load(), zarn::ScreenHeight.load());
    if (!sight) return std::unexpected(sight.error());
    p->sight_ = *sight;
    zarn::render::UpdateDebugMap("psight", p->sight_);

    p->SetPos(0, 16);
    // The body hangs from the position's top: the picture sits 16 above it.
    p->R->SetPos(0, 0);
    p->SetMass(kMass);
    // The collision box starts at the same (0, 16) as the position, sized to the body.
    p->Space = zarn::collision::NewFullSpace(0, 16, p->W, p->H, class_::LabelPlayer, id);
    // Centred on the player whatever the screen's size.
    p->sight_->SetVec(p->sight_->Attach(*p, -SightWidth(zarn::ScreenWidth.load()) / 2,
                                        -SightHeight(zarn::ScreenHeight.load()) / 2));
    // The rappel is driven from every frame until it lands.
    id.Bind(enterRappel, "EnterFrame");
    p->SetMaxHealth(kHealth);
    p->SetHealth(kHealth);
    // Death comes only below 0, so the player survives at exactly 0 health.
    p->SetDeathBelow(0);
    p->sounds_ = NewPlayerSounds();

    // Drawn at y + 32 like SetPosition's standing layer, which is 48 at the start.
    ui::Draw(p->R, static_cast<int>(p->Y()) + 32);
    ui::Draw(p->sight_, kSightLayer);
    p->knife_ = tools::firearms::NewKnife();
    // Centres the camera on the first frame and then unbinds itself; nothing happens if the entity
    // is gone.
    id.Bind(
        [](zarn::event::CID self, const std::any&) {
            if (const auto player = self.E<Player>()) CentreCamera(player->X(), player->Y());
            return zarn::event::UnbindHandler;
        },
        "EnterFrame");
    return p;
}

void Player::SetPosition(double x, double y) {
    Character::SetPos(x, y);
    // The picture hangs 16 above the position, as NewPlayer set it up.
    R->SetPos(x, y - 16);
    const std::string pose = Animation()->Get();
    // Crawling or prone facing up draws at y + 48 instead of y + 32: y 200 gives layer 248 rather
    // than 232.
    R->SetLayer(static_cast<int>(y) + (pose == "crawlUP" || pose == "proneUP" ? 48 : 32));
    CentreCamera(x, y);
    // devices_ is kit state, so placing slot 0's display 250 up and left of the position takes
    // kitMutex_.
    std::lock_guard lock(kitMutex_);
    devices_[0].SetDisplayPos(x - 250, y - 250);
}

void Player::SetSightRenderable(const std::string& name) {
    // A failed switch is only logged.
    if (auto set = sight_->Set(name); !set) zarn::dlog::Error(set.error().Message());
}

bool Player::Hurt(int damage) {
    // A dead, dying or already negative player takes nothing: no event, no sound, false.
    if (Healthy::Dead() || Dying() || Health() < 0) return false;
    const int before = Health();
    const bool died = Healthy::Hurt(damage);
    const int after = Health();
    // Only a real change of health raises "PlayerHurt"; the sound below plays either way.
    if (after != before) zarn::event::Trigger("PlayerHurt", after);
    if (GetEffected().Slept()) GetEffected().ScaleGradients(1, 1, 0.7);
    sounds_.hit.Send(zarn::audio::Signal(damage >= kHardBlow ? 1 : 0));
    return died;
}

void Player::Heal(int amount) {
    // Only dying stops healing; the event goes out even when Healthy::Heal changed nothing.
    if (Dying()) return;
    Healthy::Heal(amount);
    zarn::event::Trigger("PlayerHurt", Health());
}

void Player::EatRation() {
    if (Dying()) return;
    HealPastMax(kRationHealth);
    zarn::event::Trigger("PlayerHurt", Health());
}

int Player::ApplyResistance(const class_::HitPayload& hit) {
    const auto [kind, amount] = hit;
    if (kind != class_::LabelBind && kind != class_::LabelSleep) return amount;
    // Bind spends a tenth of the amount and sleep all of it: a bind hit of 30 consumes 3.
    const double factor = kind == class_::LabelBind ? amount * 0.1 : amount;
    if (GetEffected().ConsumeStatus(kind, factor)) effects::StatusParticle(X(), Y(), kind)->Generate(ui::WorldEntry);
    // Whatever the status did, the hit itself costs 1.
    return 1;
}

std::shared_ptr<zarn::render::Modifiable> Player::GetKeycardRenderable() const {
    static const std::array<const char*, 4> names{"64x64\\green_key.png", "64x64\\blue_key.png",
                                                  "64x64\\yellow_key.png", "64x64\\purple_key.png"};
    const int card = Keycard.load();
    // Cards 1 to 4 map to names[card - 1], so card 2 gives the blue key; every other value shows
    // nothing.
    if (card < 1 || card > 4) return zarn::render::EmptyRenderable();
    auto sprite = zarn::render::LoadSprite(names[static_cast<std::size_t>(card - 1)]);
    // A sprite that fails to load also falls back to the empty renderable.
    if (!sprite) return zarn::render::EmptyRenderable();
    return sprite;
}

std::shared_ptr<zarn::render::Modifiable> Player::GetGrenadeIcon() const {
    // The selection is read atomically before the lock, and the range check still guards a value
    // outside the four slots.
    const int slot = curGrenade_.load();
    std::lock_guard lock(kitMutex_);
    if (!InRange(slot, grenades_.size()) || !grenades_[static_cast<std::size_t>(slot)].Icon) {
        return zarn::render::EmptyRenderable();
    }
    return grenades_[static_cast<std::size_t>(slot)].Icon->Copy();
}

std::shared_ptr<zarn::render::Modifiable> Player::GetFirearmIcon() const {
    std::lock_guard lock(kitMutex_);
    // Slot 0 is the weapon in hand.
    if (!firearms_[0].Icon) return zarn::render::EmptyRenderable();
    return firearms_[0].Icon->Copy();
}

tools::firearms::Firearm Player::GetFirearm(int slot) const {
    std::lock_guard lock(kitMutex_);
    return InRange(slot, firearms_.size()) ? firearms_[static_cast<std::size_t>(slot)] : tools::firearms::NoFirearm();
}

void Player::SetFirearm(int slot, tools::firearms::Firearm f) {
    std::lock_guard lock(kitMutex_);
    if (InRange(slot, firearms_.size())) firearms_[static_cast<std::size_t>(slot)] = std::move(f);
}

void Player::UpdateDevice(int slot, const std::function<void(tools::devices::Device&)>& fn) {
    // A bad slot returns before taking deviceUseMutex_, so it waits on nothing.
    if (!InRange(slot, devices_.size())) return;
    // deviceUseMutex_ is held across the read, fn and the write, while GetDevice and SetDevice
    // take kitMutex_ only briefly, so fn runs without kitMutex_ and readers carry on.
    std::lock_guard use(deviceUseMutex_);
    tools::devices::Device d = GetDevice(slot);
    fn(d);
    SetDevice(slot, std::move(d));
}

void Player::UpdateDevices(const std::function<void(std::array<tools::devices::Device, 2>&)>& fn) {
    // Same lock order as UpdateDevice: deviceUseMutex_ first, then kitMutex_ only for the copy in
    // and the write back.
    std::lock_guard use(deviceUseMutex_);
    std::array<tools::devices::Device, 2> both;
    {
        std::lock_guard lock(kitMutex_);
        both = devices_;
    }
    fn(both);
    std::lock_guard lock(kitMutex_);
    devices_ = std::move(both);
}

void Player::UpdateFirearms(const std::function<void(std::array<tools::firearms::Firearm, 2>&)>& fn) {
    std::lock_guard lock(kitMutex_);
    // fn works on the stored array itself, under the lock.
    fn(firearms_);
}

tools::devices::Device Player::GetDevice(int slot) const {
    std::lock_guard lock(kitMutex_);
    return InRange(slot, devices_.size()) ? devices_[static_cast<std::size_t>(slot)] : tools::devices::NoDevice();
}

void Player::SetDevice(int slot, tools::devices::Device d) {
    std::lock_guard lock(kitMutex_);
    if (InRange(slot, devices_.size())) devices_[static_cast<std::size_t>(slot)] = std::move(d);
}

tools::grenades::Grenade Player::GetGrenade(int slot) const {
    std::lock_guard lock(kitMutex_);
    return InRange(slot, grenades_.size()) ? grenades_[static_cast<std::size_t>(slot)] : tools::grenades::Grenade{};
}

void Player::SetGrenade(int slot, tools::grenades::Grenade g) {
    std::lock_guard lock(kitMutex_);
    if (InRange(slot, grenades_.size())) grenades_[static_cast<std::size_t>(slot)] = std::move(g);
}

ToolPickup Player::GetPickup(int slot) const {
    std::lock_guard lock(kitMutex_);
    return InRange(slot, pickups_.size()) ? pickups_[static_cast<std::size_t>(slot)] : ToolPickup{};
}

void Player::SetPickup(int slot, ToolPickup p) {
    std::lock_guard lock(kitMutex_);
    if (InRange(slot, pickups_.size())) pickups_[static_cast<std::size_t>(slot)] = std::move(p);
}

ToolPickup Player::TakePickup(int slot) {
    std::lock_guard lock(kitMutex_);
    if (!InRange(slot, pickups_.size())) return {};
    // The slot is left holding the empty device, while an out-of-range slot answers a default
    // ToolPickup.
    return std::exchange(pickups_[static_cast<std::size_t>(slot)], ToolPickup(tools::devices::NoDevice()));
}

tools::firearms::Firearm Player::GetKnife() const {
    std::lock_guard lock(kitMutex_);
    return knife_;
}

int Player::Ammo(int slot) const {
    // The counters are atomics, so ammo takes no kitMutex_; a bad slot reads 0 and a bad write is
    // dropped.
    return InRange(slot, AmmoSlotCount) ? (*ammos_)[static_cast<std::size_t>(slot)].load() : 0;
}

void Player::SetAmmo(int slot, int count) {
    if (InRange(slot, AmmoSlotCount)) (*ammos_)[static_cast<std::size_t>(slot)].store(count);
}

tools::firearms::AmmoSlots Player::AmmoSnapshot() const {
    tools::firearms::AmmoSlots out{};
    // Each counter is loaded on its own, so a concurrent change can land between two slots.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*ammos_)[i].load();
    return out;
}

RappelProps Player::Rappel() const {
    std::lock_guard lock(rappelMutex_);
    return rappel_;
}

void Player::SetRappel(RappelProps props) {
    std::lock_guard lock(rappelMutex_);
    rappel_ = std::move(props);
}

bool Player::SetCurGrenade(int slot) {
    // 4 matches the number of grenade slots.
    if (!InRange(slot, 4)) return false;
    curGrenade_.store(slot);
    return true;
}

}  // namespace characters
