/*
 * Maps each liquid identifier to a factory for its stream, passing zero for both trailing
 * arguments of the effects presets. ParseParticleGen looks the identifier up and returns null for
 * any other.
 */
#include "tile/particle_gens.h"

#include "effects/streams.h"
#include "tile/ids.h"

namespace tile {

const std::map<int, ParticleFunc>& particleFuncMap() {
    // A function-local static is built once, on the first call, and that initialisation is
    // thread-safe.
    static const std::map<int, ParticleFunc> funcs = {
        {Water, [](double x, double y, double angle) { return effects::WaterGen(x, y, angle, 0, 0); }},
        {Oil, [](double x, double y, double angle) { return effects::OilGen(x, y, angle, 0, 0); }},
        {Sorvik, [](double x, double y, double angle) { return effects::SorvikGen(x, y, angle, 0, 0); }},
        {Fire, [](double x, double y, double angle) { return effects::FireGen(x, y, angle, 0, 0); }},
    };
    return funcs;
}

GeneratorPtr ParseParticleGen(int id, double x, double y, double angle) {
    const auto& funcs = particleFuncMap();
    const auto f = funcs.find(id);
    return f == funcs.end() ? nullptr : f->second(x, y, angle);
}

}  // namespace tile
