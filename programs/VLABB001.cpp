/*
 * Runs run_vlabb001 in a desktop window and returns its exit status.
 */
#include "../lessons/ohms/ohms.h"
#include "../platform/window/window.h"

int main() { return vlab::run_in_window("VLABB001", vlab::run_vlabb001); }
