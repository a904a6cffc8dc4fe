#include "story/register_story.hpp"

#include "core/hooks.hpp"
#include "story/characters.hpp"
#include "story/dialogs.hpp"
#include "story/scripts.hpp"

void register_story(rt::Runtime& r, rt::Registry& reg) {
    StoryHooks& h = hooks().story;
    h.init_dialogs = &init_dialogs;
    h.init_characters = &init_characters;
    h.free_dialogs = &free_dialogs;
    h.init_dialogs_english = &init_dialogs_english;
    h.init_dialogs_russian = &init_dialogs_russian;
    h.init_dialogs_german = &init_dialogs_german;
    h.init_dialogs_french = &init_dialogs_french;
    h.init_dialogs_japanese = &init_dialogs_japanese;
    h.init_dialogs_portuguese = &init_dialogs_portuguese;
    reg.add_script("init_dialogs", &init_dialogs);
    reg.add_script("init_characters", &init_characters);
    story::register_story_scripts(reg);
}
