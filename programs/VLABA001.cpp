/*
 * Runs run_vlaba001 in a desktop window and returns its exit status.
 */
#include "../lessons/passives/passives.h"
#include "../platform/window/window.h"

int main() { return vlab::run_in_window("VLABA001", vlab::run_vlaba001); }
