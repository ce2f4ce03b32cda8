// The race kit, league and data editor screens, registered with the shell by id. No menu of
// this edition leads to them; they open by id through the screen flow.
#pragma once

// Registers their entries: each opens what its handler answers on the paper, its view kept.
void registerToolScreens();
