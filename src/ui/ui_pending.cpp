// Layers and step items of pages and overlays that have not been built yet. Each draws
// nothing and takes no input; its page or overlay replaces it here.

#include "core/hooks.hpp"
#include "ui/oUI.hpp"

void oUI::layer_cloud_caption() { hooks().services.draw_cloud_caption(); }
void oUI::layer_dialog_skip() { hooks().story.draw_dialog_skip(); }
