/*
 * Keeps the text-font and sound-font registries in two process-wide slots, each a mutex-guarded
 * shared pointer made on first use. Setters replace the pointer. Readers copy it under the lock,
 * and if it is still empty they log an ERROR at the caller's source location. The named lookups go
 * through those readers and log again when the name is missing.
 */
#include "class/registries.h"

#include <mutex>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace class_ {

namespace {

// One registry pointer, stored by the setup scene's task and read from any.
template <class T>
class Slot {
public:
    void Store(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    std::shared_ptr<T> Load(const char* what, const std::source_location& where) const {
        std::shared_ptr<T> value;
        {
            std::lock_guard lock(mutex_);
            // The copy is taken under the lock, so the caller keeps the registry alive even if
            // Store replaces it afterwards. The log is written outside the lock.
            value = value_;
        }
        if (!value) {
            zarn::dlog::detail::Log(zarn::dlog::LogLevel::Error, where, what,
                                    "read before the setup scene made it");
        }
        return value;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

Slot<zarn::render::FontManager>& fontSlot() {
    static Slot<zarn::render::FontManager> slot;
    return slot;
}

Slot<const SoundFontManager>& soundFontSlot() {
    static Slot<const SoundFontManager> slot;
    return slot;
}

void logMissing(const char* what, const std::string& name, const std::source_location& where) {
    zarn::dlog::detail::Log(zarn::dlog::LogLevel::Error, where, what, name, "is not registered");
}

}  // namespace

void SetFonts(std::shared_ptr<zarn::render::FontManager> fonts) { fontSlot().Store(std::move(fonts)); }

std::shared_ptr<zarn::render::FontManager> Fonts(std::source_location where) {
    return fontSlot().Load("The font registry was", where);
}

std::shared_ptr<zarn::render::Font> Font(const std::string& name, std::source_location where) {
    auto fonts = Fonts(where);
    // An absent registry has already been logged by Fonts, so nothing more is logged here.
    if (!fonts) return nullptr;
    auto font = fonts->Get(name);
    if (!font) logMissing("Font", name, where);
    return font;
}

void SetSoundFonts(std::shared_ptr<const SoundFontManager> fonts) { soundFontSlot().Store(std::move(fonts)); }

std::shared_ptr<const SoundFontManager> SoundFonts(std::source_location where) {
    return soundFontSlot().Load("The sound-font registry was", where);
}

std::shared_ptr<zarn::audio::Font> SoundFont(const std::string& name, std::source_location where) {
    auto fonts = SoundFonts(where);
    if (!fonts) return nullptr;
    auto it = fonts->find(name);
    // A name present with an empty pointer counts as missing, so the caller gets null in either
    // case.
    if (it == fonts->end() || !it->second) {
        logMissing("Sound font", name, where);
        return nullptr;
    }
    return it->second;
}

}  // namespace class_
