#include "services/adverts.hpp"

#include "services/oPersistent.hpp"

void ads_init() {}

void rewarded_video_callback(oPersistent&, const std::string&) {}
