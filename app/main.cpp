// Program entry of the game.
#include "app/my_game.h"
#include "screens/screen_registry.h"

int main() {
    registerScreens();
    return runGame();
}
