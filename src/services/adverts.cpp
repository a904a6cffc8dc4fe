#include "services/adverts.hpp"

void ads_init() {}
