// The dialog interpreter: reads a stream's commands and their arguments and runs them on
// the dialog, the bodies and the run controller.
//
// A malformed stream (an unknown command, a missing argument or one of the wrong type, a
// cast record outside the table, a kind that cannot take part in a dialog) drops the rest
// of the stream and counts as a stopping command: the dialog ends at the next tap that
// would go on. Nothing reads past the stream's end.

#include "assets/names.hpp"
#include "core/kinds.hpp"
#include "core/numbers.hpp"
#include "core/text/fonts.hpp"
#include "core/text/utf8.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/text.hpp"
#include "story/characters.hpp"
#include "story/oDialog.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The arguments of one command, checked against its signature.
struct Args {
    // Numbers and texts are kept apart, each in reading order: "knn" fills n[0] to n[2], and the
    // text of "/speak" is t[0] although a number comes before it.
    std::vector<double> n;
    std::vector<std::string> t;
};

using Run = void (*)(oDialog&, const Args&);

// Signature letters: n a number, t a text, c a cast record, k a kind that can take part in
// a dialog; "speak" is "/speak"'s own form (a number, then a text unless it is -1).
struct Command {
    const char* name;
    const char* sig;
    // When set, run_commands raises wait after the body has run, which pauses the stream there
    // unless skip is on.
    bool stops;
    Run run;
};

oController* ctl() { return rt::first<oController>(); }
oHero* hero() { return rt::first<oHero>(); }
// The controller stores the boss as an id, so it is looked up afresh on each call; an id of 0 or
// less means no boss.
rt::Instance* boss_instance() {
    oController* c = ctl();
    return c && c->boss > 0 ? rt::runtime().find(to_int<rt::InstanceId>(c->boss)) : nullptr;
}

double measure_name(const std::string& name) {
    // The width depends on the selected font, and draw_end draws the name in font 0 too; the font
    // stays selected afterwards.
    set_font(0);
    return gfx::text_width(name);
}

bool can_take_part(double k) {
    // The comparison is written in its negated form so that NaN is refused as well, and it must
    // come before the conversion to a kind number.
    if (!(k >= 0 && k < rt::runtime().kind_count()) || std::floor(k) != k) return false;
    int kind = to_int(k);
    rt::Runtime& r = rt::runtime();
    return r.is_ancestor(kind, static_cast<int>(KindId::oPot)) || r.is_ancestor(kind, static_cast<int>(KindId::oBoss)) ||
           kind == static_cast<int>(KindId::oNibiruBoss);
}

// The speaker's name, colours and voice are copied into the dialog here, so later changes to the
// body do not reach the box until the next "/speak". With speaker 1 and no partner, the previous
// look stays and only the text changes.
void cmd_speak(oDialog& d, const Args& a) {
    d.speaker = a.n[0];
    // Speaker -1 leaves the old text and name in place and carries no text argument, so t must not
    // be touched.
    if (d.speaker == -1) return;
    if (d.speaker == 0) {
        const CharacterRow& h = global.characters[0];
        d.nametxt = character_name(0);
        d.boxHue = h.v[CHARACTER_HUE];
        d.txtcol = h.v[CHARACTER_TEXTCOL];
        d.voicePitch = h.v[CHARACTER_PITCH];
        if (h.voice) d.voiceSample = h.voice;
    } else if (DialogFields* p = d.partner()) {
        d.nametxt = p->name;
        d.boxHue = p->dialogHue;
        d.txtcol = p->dialogNameCol;
        d.voicePitch = p->voicePitch;
        d.voiceSample = p->voiceSample;
    }
    d.nameWidth = measure_name(d.nametxt);
    d.txt = a.t[0];
    // The length is in characters, not bytes, because draw_end compares it with the count of
    // printed characters.
    d.txtl = utf8::length(d.txt);
    d.printed = 0;
    d.ppause = 0;
}

void cmd_add(oDialog& d, const Args& a) {
    // The printed count is left alone, so typing carries on: with 10 characters shown and 5 added,
    // the length becomes 15 and the first 10 stay on screen.
    d.txt += a.t[0];
    d.txtl = utf8::length(d.txt);
}

void cmd_create(oDialog& d, const Args& a) {
    // A body that already plays this record is reused; otherwise a mate is made at 0, 0, the
    // position by which "/moveifcreated" recognises a new one.
    oPot* body = character_exists(a.n[0]);
    if (!body) body = rt::create<oMate>(0, 0);
    if (!body) return;
    if (auto* m = rt::cast<oMate>(body)) m->ai = 0;
    // Zero restarts the fade, so draw_begin moves the body from its play place to its dialog place
    // from the beginning.
    body->dblack = 0;
    setup_homie(*body, a.n[0]);
    d.interlocutor = body;
}

void cmd_destroy(oDialog& d, const Args&) {
    // The body is destroyed before the handle is cleared, since the handle is the way to reach it.
    rt::destroy(d.interlocutor.get());
    d.interlocutor.reset();
}

void cmd_freei(oDialog& d, const Args&) {
    // The partner is handed to django, where draw_begin lowers its dialog values step by step and
    // then lets go of it. The handle must be copied before it is cleared.
    d.django = d.interlocutor;
    d.interlocutor.reset();
    d.speaker = -1;
}

void cmd_boss(oDialog& d, const Args&) {
    rt::Instance* b = boss_instance();
    // A missing boss, or one without dialog fields, clears the partner instead of keeping the
    // previous one.
    d.interlocutor = dialog_fields(b) ? b : nullptr;
}

void cmd_customi(oDialog& d, const Args& a) {
    // The argument is a kind, and the first live instance of it becomes the partner.
    rt::Instance* i = rt::runtime().first(to_int(a.n[0]));
    if (!dialog_fields(i)) {
        d.pos = d.size;  // no such body: the dialog ends
        return;
    }
    d.interlocutor = i;
}

void cmd_specialboss(oDialog&, const Args&) {
    // This works on the controller's boss, which need not be the dialog's partner; xto is written
    // only when that boss is an oSpecialBoss.
    if (DialogFields* b = dialog_fields(boss_instance())) b->skyfall = 1;
    if (auto* s = rt::cast<oSpecialBoss>(boss_instance())) s->xto = 0;
}

void cmd_xto(oDialog&, const Args& a) {
    if (auto* s = rt::cast<oSpecialBoss>(boss_instance())) s->xto = a.n[0];
}

void cmd_horsereveal(oDialog&, const Args&) {
    // Row 4 is read directly below, so the table must hold at least five rows.
    if (global.characters.size() <= 4) return;
    const CharacterRow& r = global.characters[4];
    // The head is changed only on an oBossIlluminaptor, while the name colour and voice further
    // down go to whichever boss has dialog fields. The box keeps its current hue until the
    // partner's next "/speak" copies the new one.
    if (auto* b = rt::cast<oBossIlluminaptor>(boss_instance())) {
        b->headsprite = r.v[CHARACTER_HEADSPRITE];
        b->headsn = r.v[CHARACTER_HEAD];
        b->headmouthsn = r.v[CHARACTER_HEADOPEN];
        b->eyessn = r.v[CHARACTER_EYES];
        b->maskTime = 0.01;
    }
    if (DialogFields* f = dialog_fields(boss_instance())) {
        f->dialogHue = r.v[CHARACTER_HUE];
        f->dialogNameCol = r.v[CHARACTER_TEXTCOL];
        f->voicePitch = r.v[CHARACTER_PITCH];
        if (r.voice) f->voiceSample = r.voice;
    }
}

void cmd_skyfalle(oDialog& d, const Args& a) {
    // The stream gives the kind first and then x and y, while create takes the position first.
    rt::Instance* i = rt::runtime().create(a.n[1], a.n[2], to_int(a.n[0]));
    DialogFields* f = dialog_fields(i);
    if (!f) {  // a kind without a body to speak with
        // The instance was made just above, so it is removed again rather than left in the level
        // without a role.
        rt::destroy(i);
        d.pos = d.size;
        d.wait = 1;
        return;
    }
    f->skyfall = 0.2;
    // Fade and vertical speed start from zero, so the new body enters from its play place without
    // inherited motion.
    f->dblack = 0;
    f->vsped = 0;
    d.interlocutor = i;
}

void cmd_skyfalli(oDialog& d, const Args&) {
    if (DialogFields* p = d.partner()) p->skyfall = 0.2;
}

void cmd_skyfalliexit(oDialog& d, const Args&) {
    if (DialogFields* p = d.partner()) {
        p->skyfall = 0;
        p->skyfallSign = 0;
        play_nice_sound_slomo(snd::sndBeam, 1, p->drawy);
    }
}

void cmd_movei(oDialog& d, const Args& a) {
    if (rt::Instance* i = d.interlocutor.get()) {
        // This changes the play place itself, whereas "/moveito" sets the dialog place; draw_begin
        // blends the drawing position between the two.
        i->x = a.n[0];
        i->y = a.n[1];
    }
}

void cmd_moveito(oDialog& d, const Args& a) {
    if (DialogFields* p = d.partner()) {
        p->dialogxp = a.n[0];
        p->dialogyp = a.n[1];
    }
}

void cmd_moveifcreated(oDialog& d, const Args& a) {
    rt::Instance* i = d.interlocutor.get();
    // Exactly 0, 0 is where "/create" puts a new mate, so a reused body standing elsewhere keeps
    // its position.
    if (i && i->x == 0 && i->y == 0) {
        i->x = a.n[0];
        i->y = a.n[1];
    }
}

void cmd_movehto(oDialog&, const Args& a) {
    if (oHero* h = hero()) {
        // The hero's dialog place is set, not its play position, which "/moveh" changes along x.
        h->dialogxp = a.n[0];
        h->dialogyp = a.n[1];
    }
}

void cmd_moveh(oDialog&, const Args& a) {
    if (oHero* h = hero()) h->x = a.n[0];
}

void cmd_rename(oDialog& d, const Args& a) {
    DialogFields* p = d.partner();
    if (!p) return;
    // The name is kept on the body, so later "/speak" commands pick it up; the box is refreshed at
    // once only while the partner is the speaker.
    p->name = a.t[0];
    if (d.speaker == 1) {
        d.nametxt = p->name;
        d.nameWidth = measure_name(d.nametxt);
    }
}

void cmd_setihp(oDialog& d, const Args& a) {
    // Both values get the same number, so neither keeps an older figure.
    if (DialogFields* p = d.partner()) p->hp = p->hpp = a.n[0];
}

void cmd_shootonce(oDialog&, const Args& a) {
    rt::for_each<oEnemy>([&](oEnemy& e) { e.shootonce = a.n[0]; });
}

void cmd_sound(oDialog&, const Args& a) {
    audio::Play p;
    p.gain = global.soundsGain;
    // Without a live slow-motion emitter the sound plays with no emitter at all.
    p.emitter = audio::emitter_exists(global.emitterSlomo) ? global.emitterSlomo : audio::NO_EMITTER;
    audio::play(to_int(a.n[0]), p);
}

void cmd_lower(oDialog&, const Args&) {
    if (oController* c = ctl()) c->moveIntro = 1;
}

void cmd_brainform(oDialog&, const Args&) {
    if (oHero* h = hero()) {
        h->brainformDialog = 1;
        h->brainformdur = 4;
        h->brainform = 4;
    }
    if (oController* c = ctl()) {
        c->musicPositionWas = 0;
        // The old music must stop before the handle is overwritten below, or nothing here could
        // stop it later.
        audio::stop(c->music);
        audio::Play p;
        p.gain = global.musicGain;
        p.loop = true;
        c->music = audio::play("musicBrainform", p);
    }
}

void cmd_corned(oDialog&, const Args&) {
    auto* e = rt::first<oEnemyDisruptor>();
    if (!e) return;
    // The bullet starts one radius above the first disruptor and moves towards smaller y; its
    // damage is 0.
    auto* b = rt::create<oBullet>(e->x, e->y - e->R);
    if (!b) return;
    b->z = e->z + 4;
    b->vsped = -10;
    b->my = 0;
    b->disrupt = 1;
    b->color = 16768443;
    b->model = mdl::mdlBulletBigYellow;
    b->damage = 0;
}

void cmd_blackfi(oDialog& d, const Args&) {
    // A value of 1 skips the fade: draw_begin then computes blacksin as 1 - sin(0) = 1 and draws
    // the body at its dialog place.
    if (DialogFields* p = d.partner()) p->dblack = 1;
}

void cmd_delay(oDialog& d, const Args& a) { d.delay = a.n[0]; }
// The body is empty because the pause comes from the stops flag in the table.
void cmd_wait(oDialog&, const Args&) {}

// This command is not a stopping one and also clears wait, so the commands after it run in the
// same pass.
void cmd_waiteop(oDialog& d, const Args&) {
    d.waitForEndOfPhrase = 1;
    d.wait = 0;
}

void cmd_waitfordeath(oDialog& d, const Args&) {
    d.waitfordeath = 1;
    d.wfdt = 0;
}

// Signature and body must agree: the bodies index n and t without checks, relying on read_args to
// have filled them. A new command needs both, plus the right stops flag.
const Command COMMANDS[] = {
    {"/speak", "speak", true, cmd_speak},
    {"/add", "t", true, cmd_add},
    {"/create", "c", false, cmd_create},
    {"/boss", "", false, cmd_boss},
    {"/customi", "k", false, cmd_customi},
    {"/skyfalle", "knn", false, cmd_skyfalle},
    {"/freei", "", false, cmd_freei},
    {"/destroy", "", false, cmd_destroy},
    {"/rename", "t", false, cmd_rename},
    {"/horsereveal", "", false, cmd_horsereveal},
    {"/specialboss", "", false, cmd_specialboss},
    {"/movei", "nn", false, cmd_movei},
    {"/moveito", "nn", false, cmd_moveito},
    {"/moveifcreated", "nn", false, cmd_moveifcreated},
    {"/movehto", "nn", false, cmd_movehto},
    {"/moveh", "n", false, cmd_moveh},
    {"/xto", "n", false, cmd_xto},
    {"/setihp", "n", false, cmd_setihp},
    {"/shootonce", "n", false, cmd_shootonce},
    {"/sound", "n", false, cmd_sound},
    {"/lower", "", false, cmd_lower},
    {"/brainform", "", false, cmd_brainform},
    {"/corned", "", false, cmd_corned},
    {"/skyfalliexit", "", false, cmd_skyfalliexit},
    {"/skyfalli", "", false, cmd_skyfalli},
    {"/blackfi", "", false, cmd_blackfi},
    {"/delay", "n", true, cmd_delay},
    {"/wait", "", true, cmd_wait},
    {"/waiteop", "", false, cmd_waiteop},
    {"/waitfordeath", "", true, cmd_waitfordeath},
};

const Command* find_command(const DialogToken& tok) {
    const auto* s = std::get_if<std::string>(&tok);
    if (!s) return nullptr;
    for (const Command& c : COMMANDS)
        if (*s == c.name) return &c;
    return nullptr;
}

// Reads the arguments of a signature from the stream; false when one is missing or wrong.
bool read_args(oDialog& d, std::string_view sig, Args& a) {
    const DialogScript& s = *d.dialog;
    auto next = [&]() -> const DialogToken* {
        // Both ends are tested because size is a separate field that can differ from the script's
        // real length; pos moves only when a token is returned.
        if (!(d.pos < d.size) || d.pos >= static_cast<double>(s.size())) return nullptr;
        return &s[static_cast<size_t>(d.pos++)];
    };
    auto number = [&](double& out) {
        const DialogToken* t = next();
        const double* v = t ? std::get_if<double>(t) : nullptr;
        // Infinite and NaN values are refused here, so the command bodies receive finite numbers.
        if (!v || !std::isfinite(*v)) return false;
        out = *v;
        return true;
    };
    auto text = [&]() {
        const DialogToken* t = next();
        const std::string* v = t ? std::get_if<std::string>(t) : nullptr;
        if (!v) return false;
        a.t.push_back(*v);
        return true;
    };
    if (sig == "speak") {
        double n = 0;
        if (!number(n) || (n != -1 && n != 0 && n != 1)) return false;
        a.n.push_back(n);
        // After -1 no text is read, so the next token is taken as a command.
        return n == -1 || text();
    }
    for (char k : sig) {
        if (k == 't') {
            if (!text()) return false;
            continue;
        }
        double n = 0;
        if (!number(n)) return false;
        // The checks for c and k run before the value is stored, so a body never sees a bad record
        // or kind.
        if (k == 'c' && !character_valid(n)) return false;
        if (k == 'k' && !can_take_part(n)) return false;
        a.n.push_back(n);
    }
    return true;
}

}  // namespace

void oDialog::run_commands() {
    if (!dialog) {
        pos = size;
        return;
    }
    // With skip at 1 the loop ignores wait and runs to the end of the stream; otherwise it leaves
    // at the first stopping command and a later call resumes at pos.
    while ((wait == 0 || skip == 1) && pos < size) {
        if (pos >= static_cast<double>(dialog->size())) {
            pos = size;
            break;
        }
        // The position moves past the name before the body runs, so a body that sets pos to size
        // really ends the stream.
        const DialogToken& tok = (*dialog)[static_cast<size_t>(pos++)];
        const Command* c = find_command(tok);
        if (global.DEVMODE) {
            // The name is printed before its arguments are read, so a broken command still shows
            // up as the last one logged.
            if (const auto* s = std::get_if<std::string>(&tok)) std::fprintf(stderr, "%s\n", s->c_str());
        }
        Args a;
        if (!c || !read_args(*this, c->sig, a)) {
            // Not a command, or a command with broken arguments: the rest is dropped.
            pos = size;
            wait = 1;
            break;
        }
        c->run(*this, a);
        // A "/speak" with -1 shows no text to wait for, so the stream goes straight on: "/speak",
        // -1, "/freei" runs in one pass.
        if (c->stops && !(c->run == cmd_speak && speaker == -1)) wait = 1;
    }
}
