// The race weather's sounds and veil through the shell.
#include "app/gui/gui_manager.h"
#include "app/gui/sound_bank.h"
#include "race3d/weather/race_weather.h"

// The lambdas look at g_gui on each call, not here, so the hooks can be installed before the shell
// exists and stay silent until then.
void raceWeatherUseGui(raceWeatherContext& context) {
    context.playSound = [](int effect, int volume) {
        if (g_gui) g_gui->playSoundAtVolume(effect, false, volume);
    };
    context.setSoundVolume = [](int effect, int volume) {
        if (g_gui && g_gui->soundBank()) g_gui->soundBank()->setVolume(effect, volume, -1);
    };
    // Covers the whole 1024 by 768 screen.
    context.drawVeil = [](float red, float green, float blue, float alpha) {
        if (g_gui) g_gui->drawRect(0.0f, 0.0f, 1024, 768, red, green, blue, alpha, true, true);
    };
}
