// The stand-by screen (layer 23), the date countdown (layer 24), and level 1's first start:
// its step item (14) and its caption (layer 1).

#include "ui/ui_intro.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/random.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int SOUND_NOISE = snd::sndStandByNoise, SOUND_TICK = snd::sndTick, SOUND_KEY_A = snd::sndKey57,
              SOUND_KEY_B = snd::sndKey58;
// Seconds. The short countdown starts below the other thresholds, so outside level 1 it shows no
// caption or typed text, just the fade from black with the music.
constexpr double COUNTDOWN_LEVEL1 = 8, COUNTDOWN_OTHER = 1;
// The level 1 countdown runs from 8 down to 5 with the caption, which gives exactly the three
// seconds that bce_days_ago_alpha spans.
constexpr double DAYS_AGO_UNTIL = 5;  // "A few days ago" while more seconds than this are left
constexpr double OLDEST_YEAR = -1337;
constexpr double MUSIC_FADE_SECONDS = 2;
constexpr double PI = std::numbers::pi;
// Seconds summed frame by frame miss 0 by a rounding error: 30 steps of 1/30 leave 2e-16.
// Below this a timer counts as run out, so it lasts its second at any frame rate.
constexpr double TIMER_EPSILON = 1e-9;

// Plays through the slow-motion emitter if it exists, otherwise directly; the gain is the sound
// setting at the moment of the call.
audio::Voice play_slomo(int sound, double pitch = 1) {
    audio::Play p;
    p.gain = global.soundsGain;
    p.pitch = pitch;
    if (audio::emitter_exists(global.emitterSlomo)) p.emitter = global.emitterSlomo;
    return audio::play(sound, p);
}

// Texts are UTF-8: the typing counts characters, not bytes.
int utf8_length(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: a
    // two-byte accented letter adds 1.
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8_prefix(const std::string& s, int chars) {
    // Stops at the first byte of the character after the last wanted one, so a character is never
    // cut in half. For "aéb" and 2 it stops at byte 3 and returns "aé"; a count beyond the end
    // returns the whole text.
    size_t i = 0;
    for (int seen = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == chars) break;
    }
    return s.substr(0, i);
}

// The clamp lets the countdown pass its seconds left as alpha: 8 is plain black, and the last
// second fades out.
void full_black(const oUI& u, double alpha) {
    gfx::draw_rectangle_colour(0, 0, u.ww, u.hh, gfx::Corners::all(gfx::BLACK), false, std::clamp(alpha, 0.0, 1.0));
}

double device_year() { return sys::date_get_year(sys::date_current_datetime()); }

// One line that types itself in: f and f_next are the typing progress of this frame and
// the next; a key clicks whenever the shown count is about to change.
void typed_line(const oUI& u, const std::string& text, double f, double f_next, double y, double alpha) {
    const int e = utf8_length(text);
    const int n = bce_typed(f, e);
    // The click sounds one frame ahead of its character. Once the text is complete both counts
    // equal e and the clicks stop.
    if (bce_typed(f_next, e) != n) play_slomo(static_cast<int>(sys::choose({SOUND_KEY_A, SOUND_KEY_B})), sys::random_range(0.8, 1.2));
    std::string shown = utf8_prefix(text, n);
    if (n < e) shown += "_";
    gfx::draw_text_transformed_colour(20 * u.uis, y, shown, u.fonts, u.fonts, 0, gfx::Corners::all(gfx::WHITE), alpha);
}

// The gain is set to 0 before the ramp so that the music rises from silence.
void countdown_music() {
    oController* c = rt::first<oController>();
    if (!c) return;
    start_menu_music(*c, true);
    audio::set_gain(c->music, 0);
    audio::set_gain(c->music, global.musicGain, MUSIC_FADE_SECONDS);
}

}  // namespace

double bce_countdown_year(double b, double Y) {
    // The cube root is steep around 0, so the years race by near b = 3. With Y = 2026, b = 4 gives
    // 2026, 3.5 gives 1842, 3 gives 344 and 2 gives -1337.
    const double s = std::sin((std::clamp(b, 2.0, 4.0) - 3) * PI / 2);
    const double f = 0.5 + 0.5 * (s < 0 ? -1 : s > 0 ? 1 : 0) * std::cbrt(std::fabs(s));
    return std::floor(OLDEST_YEAR + (Y - OLDEST_YEAR) * f);
}

std::string bce_year_text(double year) {
    std::string digits = std::to_string(static_cast<long long>(std::fabs(year)));
    // Only a zero in second place becomes a k: 2026 is written 2k26 and 1066 is 1k66, but 1999
    // stays and years below 1000 are left alone.
    if (digits.size() >= 4 && digits[1] == '0') digits[1] = 'k';
    return digits + " " + global.TEXT[year < 0 ? 24 : 50];
}

std::string bce_year(double b, double Y) { return bce_year_text(bce_countdown_year(b, Y)); }

double bce_days_ago_alpha(double u) {
    // p is a trapezoid: 0 at u = 0, 1 from 1 to 2, and 0 again from 3 on. The sine then rounds its
    // corners, so u = 0.25 gives about 0.15 instead of 0.25.
    const double p = std::min(1.0, 1.5 - std::fabs(1.5 - std::min(u, 3.0)));
    return 0.5 + 0.5 * std::sin((p - 0.5) * PI);
}

// Rounding down means the last character waits for f = 1: with 7 characters, f = 0.5 shows 3.
int bce_typed(double f, int e) { return static_cast<int>(std::floor(std::clamp(f, 0.0, 1.0) * e)); }

void oUI::step_level1_start() {
    const oController* c = rt::first<oController>();
    if (!c || c->level != 1 || c->play != 0 || c->moveIntro != 0 || hooks().services.cloud_loading()) return;
    // The stand-by screen leaves this at -1, so the caption stays hidden for the first half of the
    // climb to 1.
    firstPlayA = std::min(firstPlayA + global.FT, 1.0);
    bool press = input::pointer_pressed(0);
    for (int slot = 0; slot < input::PAD_SLOTS && !press; ++slot) press = input::pad_pressed(slot, input::PadButton::face1);
    // Presses during the stand-by screen or the countdown are ignored. The exact test against 0
    // works because layer_countdown snaps its remainder to 0.
    if (press && noiseScreen <= 0 && bce1337 == 0) play_button();
}

void oUI::layer_level1_start() {
    const oController* c = rt::first<oController>();
    if (!c || c->level != 1 || c->moveIntro != 0) return;
    // The pulse swings between 0.25 and 0.75, and playfc fades the caption out as play opens.
    const double a = firstPlayA * (1 - c->playfc) * (0.5 + 0.25 * std::sin(0.1 * global.GT));
    if (a <= 0) return;
    set_font(1);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_transformed_colour(w, hh - 60 * uis, global.TEXT[129], 0.75 * fonts, 0.75 * fonts, 0,
                                      gfx::Corners::all(gfx::WHITE), a);
    // Alignment is shared drawing state, so it is put back for the layers that follow.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

void oUI::layer_standby() {
    if (noiseScreen <= 0) {
        // Covers a stand-by screen that was ended elsewhere: its noise would otherwise play on.
        if (noiseSnd >= 0 && audio::is_playing(static_cast<audio::Voice>(noiseSnd))) audio::stop(static_cast<audio::Voice>(noiseSnd));
        return;
    }
    // True in the first frame and again whenever the noise has run out, so the sound repeats for
    // as long as the screen is up.
    if (noiseSnd < 0 || !audio::is_playing(static_cast<audio::Voice>(noiseSnd))) {
        standByText = global.TEXT[130];
        if (const oHero* hero = rt::first<oHero>(); hero && hero->rem >= 0)
            audio::emitter_set_gain(static_cast<audio::Emitter>(hero->rem), 0);
        noiseSnd = play_slomo(SOUND_NOISE);
    }
    gfx::draw_rectangle_colour(0, 0, 5 * ww, 0.5 * hh, gfx::Corners::all(gfx::BLACK), false, 1);
    gfx::draw_sprite_ext(gfx::sprite_find("sPleaseStandBy"), 0, w, hh * 5 / 6, ww / 26, ww / 26, 0, gfx::WHITE, 1);
    set_font(0);
    // The font must be set before measuring. The strip uses 0.9 of the width but the text is drawn
    // at 0.75, which leaves a black margin on both sides.
    const double strip = gfx::text_width(standByText) * 0.9 * uis;
    gfx::draw_rectangle_colour(w - strip / 2, h - 50 * uis, w + strip / 2, h + 50 * uis, gfx::Corners::all(gfx::BLACK),
                               false, 1);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_transformed_colour(w, h, standByText, 0.75 * uis, 0.75 * uis, 0, gfx::Corners::all(gfx::WHITE), 1);
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);

    noiseScreen -= global.FTA;
    if (noiseScreen > TIMER_EPSILON) return;
    // From here on runs once, in the frame the timer ends: it swaps the main page for a fully open
    // intro page and hands over to the countdown.
    noiseScreen = 0;
    firstPlayA = -1;
    pagef[PAGE_MAIN] = 0;
    page = PAGE_INTRO;
    pagef[PAGE_INTRO] = 1;
    audio::stop(static_cast<audio::Voice>(noiseSnd));
    const oController* c = rt::first<oController>();
    // The countdown layer is drawn after this one, so it already covers the screen in this same
    // frame.
    bce1337 = c && c->level == 1 ? COUNTDOWN_LEVEL1 : COUNTDOWN_OTHER;
}

void oUI::layer_countdown() {
    if (!(bce1337 > 0)) return;
    const double FTA = global.FTA;
    // Time is taken off before drawing, and a rounding remainder becomes exactly 0, which
    // step_level1_start waits for.
    const double b = bce1337 - FTA > TIMER_EPSILON ? bce1337 - FTA : 0.0;
    bce1337 = b;
    full_black(*this, b);
    const oController* c = rt::first<oController>();
    const bool level1 = c && c->level == 1;
    set_font(1);
    if (b > DAYS_AGO_UNTIL) {
        gfx::set_halign(gfx::HAlign::centre);
        gfx::set_valign(gfx::VAlign::middle);
        gfx::draw_text_transformed_colour(w, h, global.TEXT[22], fonts, fonts, 0, gfx::Corners::all(gfx::WHITE),
                                          bce_days_ago_alpha(COUNTDOWN_LEVEL1 - b));
        gfx::set_halign(gfx::HAlign::left);
        gfx::set_valign(gfx::VAlign::top);
    } else {
        const double year = bce_countdown_year(b, device_year());
        // Rounds down for negative years too, so -1337 is in century -14. Several centuries passed
        // within one frame give a single tick.
        const double century = std::floor(year / 100);
        if (century != bceLastCentury) {
            bceLastCentury = century;
            play_slomo(SOUND_TICK);
        }
        if (level1) {
            const double y = (120 + 60 * global.monobrov) * uis;
            // The year types itself in half a second, from b = 5 to 4.5, before it starts running
            // back at 4. The second line follows from 2 to 1, once the year has stopped.
            typed_line(*this, bce_year_text(year), (5 - b) * 2, (5 - (b - FTA)) * 2, y, b);
            if (b < 2) typed_line(*this, global.TEXT[23], 2 - b, 2 - (b - FTA), y + 40 * uis, b);
        }
    }
    // bceMusic keeps the music from restarting in each remaining frame. A one-second countdown
    // gets here in its first frame.
    if (b <= 1 && bceMusic == 0) {
        countdown_music();
        bceMusic = 1;
    }
}
