/*
 * Defines the globals the weather shares with its readers, and the terrain values' setter.
 */
#include "engine3d/weather/weather.h"

float maxCloudDistance = 0.0f;
int32_t cloudSlices = 0;
float terrainWeatherValueA = 0.45f;
float terrainWeatherValueB = 0.15f;

void cWeather::setTerrainValues(float a, float b) {
    terrainWeatherValueA = a;
    terrainWeatherValueB = b;
}
