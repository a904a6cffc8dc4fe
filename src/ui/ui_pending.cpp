// Layers and step items of pages and overlays that have not been built yet. Each draws
// nothing and takes no input; its page or overlay replaces it here.

#include "core/hooks.hpp"
#include "ui/oUI.hpp"

void oUI::layer_cloud_caption() { hooks().services.draw_cloud_caption(); }
void oUI::layer_settings_info() {}
void oUI::layer_share_offer() { hooks().services.draw_share_offer(); }
void oUI::layer_share_page() {}
void oUI::layer_dialog_skip() { hooks().story.draw_dialog_skip(); }
void oUI::layer_developer_overlay() {}
