/*
 * Installs the default model source first, then registers the model scripts and dump globals, so
 * this registration offers no script before a source is set.
 */
#include "core/globals.hpp"
#include "core/models.hpp"
#include "core/register.hpp"

void register_models(rt::Runtime& r, rt::Registry& reg) {
    set_model_source(default_model_source());

    reg.add_script("init_models", &init_models);
    reg.add_script("init_madness", &init_madness);

    RT_GLOBAL(reg, MODEL);
    RT_GLOBAL(reg, MODEL_TEXTURE);
    RT_GLOBAL(reg, HDRI);
    RT_GLOBAL(reg, jetFrameModel);
    RT_GLOBAL(reg, sparksCylinderFrameModel);
    // The tracks themselves are thousands of bytes; the dump shows their lengths.
    reg.add_global("amadLengths", [] {
        // Created as an array up front, so with no tracks the dump shows an empty list, not null.
        nlohmann::json a = nlohmann::json::array();
        for (const auto& t : global.amad) a.push_back(t.size());
        return a;
    });
}
