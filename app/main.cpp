// Program entry of the game.
#include "app/my_game.h"

int main() { return runGame(); }
