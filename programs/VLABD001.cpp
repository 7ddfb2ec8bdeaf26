/*
 * Runs run_vlabd001 in a desktop window and returns its exit status.
 */
#include "../lessons/transistors/transistors.h"
#include "../platform/window/window.h"

int main() { return vlab::run_in_window("VLABD001", vlab::run_vlabd001); }
