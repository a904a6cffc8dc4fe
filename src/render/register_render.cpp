#include "render/register_render.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "render/oBackground.hpp"
#include "render/oDrawObstacles.hpp"

#include <nlohmann/json.hpp>

namespace {

template <class T, size_t N>
nlohmann::json row(const std::array<T, N>& a) {
    nlohmann::json j = nlohmann::json::array();
    for (const T& v : a) {
        if constexpr (std::is_enum_v<T>) j.push_back(static_cast<int>(v));
        else j.push_back(v);
    }
    return j;
}

template <class F>
void add_opaque_field(rt::Registry& reg, const char* name, F get) {
    reg.add_field(rt::kind_of<oDrawObstacles>(), name,
                  [get](const rt::Instance& i) { return nlohmann::json(get(static_cast<const oDrawObstacles&>(i))); });
}

void register_opaque_dump(rt::Registry& reg) {
    using D = const oDrawObstacles&;
    add_opaque_field(reg, "obstacleShader", [](D d) { return row(d.obstacleShader); });
    add_opaque_field(reg, "obstacleShaderArgument", [](D d) { return row(d.obstacleShaderArgument); });
    add_opaque_field(reg, "palmm", [](D d) { return row(d.palmm); });
    add_opaque_field(reg, "palms", [](D d) { return row(d.palms); });
    add_opaque_field(reg, "tunnel", [](D d) { return row(d.tunnel); });
    add_opaque_field(reg, "skybox", [](D d) { return row(d.skybox); });
    add_opaque_field(reg, "vgy", [](D d) { return d.vgy; });
    add_opaque_field(reg, "normalList", [](D d) { return d.normalList.size(); });
    add_opaque_field(reg, "damagedList", [](D d) { return d.damagedList.size(); });
    add_opaque_field(reg, "normalLaserList", [](D d) { return d.normalLaserList.size(); });
    add_opaque_field(reg, "normalEyeList", [](D d) { return d.normalEyeList.size(); });
    add_opaque_field(reg, "normalObstaclesList", [](D d) { return d.normalObstaclesList.size(); });
    add_opaque_field(reg, "damagedObstaclesList", [](D d) { return d.damagedObstaclesList.size(); });
}

}  // namespace

void register_render(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oDrawObstacles>();
    r.register_class<oBackground>();  // STAND-IN until the backdrop lands (it registers its own)
    // set_quality rewrites the obstacle materials of worlds 1-3.
    hooks().render.obstacle_shader = [](int world, ObstacleShader shader) {
        oDrawObstacles* d = rt::first<oDrawObstacles>();
        if (d && world >= 0 && world < WORLD_COUNT) d->obstacleShader[world] = shader;
    };
    register_opaque_dump(reg);
}
