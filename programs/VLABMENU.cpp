/*
 * Runs run_vlabmenu in a desktop window and returns its exit status.
 */
#include "../mainmenu/mainmenu.h"
#include "../platform/window/window.h"

int main() { return vlab::run_in_window("VLABMENU", vlab::run_vlabmenu); }
