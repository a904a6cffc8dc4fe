// The developer tools' scripts, dump fields and the save's hooks into the run controller.

#include "core/globals.hpp"
#include "core/save_hooks.hpp"
#include "core/script_args.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_gameplay.hpp"
#include "platform/app/app.hpp"
#include "platform/input/input.hpp"

void register_developer(rt::Runtime&, rt::Registry& reg) {
    SaveHooks& save = save_hooks();
    // In the VR mode the look is off only for the mode's sake: the player's setting is the one
    // remembered in global.vhs.
    save.camcorder_effect = [] {
        const oController* c = controller();
        if (!c || global.VR == 1) return global.vhs;
        return c->pfx;
    };
    save.timing_trace = [] {
        oController* c = controller();
        if (!c || c->devQuib != 1) return SaveHooks::Trace{};
        return SaveHooks::Trace{&c->devQuibTxt, &c->devQuibLast};
    };

    // A console command as a confirmed prompt would run it.
    reg.add_script("dev_command", {rt::text_arg()}, [](const std::vector<rt::Value>& a) -> rt::Value {
        if (oController* c = controller()) dev_command(*c, rt::value_text(a[0]));
        return 0.0;
    });
    reg.add_script("devbutt", &devbutt, {arg::row(input::KEY_CODES)});
    reg.add_script("dev_benchmark", {}, [](const std::vector<rt::Value>&) -> rt::Value {
        dev_benchmark();
        return 0.0;
    });

    RT_FIELDS(reg, oController, DEVcmdstring, devConsoleCount, devConsolePassDialog, DEVgetlevel, DEVgetespm,
              devGpadCallback, devGpadOutput, DEVespm, devAutoplay, antiNoiseDev, devQuib, devQuibTxt, devQuibLast,
              devsound, ssPlay, ssCamx, ssCamy, ssCamz, ssTarx, ssTary, ssTarz, ssFov, devMusicInt, devMusicIntN,
              devAccuracyN, devBenchmark, vrsurf);
    reg.add_global("stepRate", [] { return nlohmann::json(app::step_rate()); });
}
