#include "gameplay/run_control.hpp"

#include "gameplay/oController.hpp"

void play_button() {
    if (oController* c = rt::first<oController>()) c->play = 1;
}
