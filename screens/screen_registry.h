// Start-up registration of the real screens with the shell's screen state machine.
#pragma once

// Registers every screen of this library and installs its answers to the shell (called once by
// the program before the main loop).
void registerScreens();
