// The numbered effect table (1..100) and the commands that load, attach and feed effects.
#pragma once

#include <array>
#include <memory>

#include "engine3d/core/special_effect.h"

constexpr int kMaxEffects = 100;

extern std::array<std::unique_ptr<K3D::cSpecialEffect>, kMaxEffects> effectTable;
K3D::cSpecialEffect* effectGet(int number);

// Maths objects by number, for the vector and matrix setters; none until they are set.
extern const Vec4* (*effectVectorLookup)(int number);
extern const Mat4* (*effectMatrixLookup)(int number);

// A failed load keeps the number taken until effectDelete.
bool effectLoad(const char* file, int number, int flag);
int effectDelete(int number);
int effectExists(int number);
int effectNumberFree(int number);
void objectSetEffect(int object, int effect);
void limbSetEffect(int object, int limb, int effect);
bool objectSetEffectFile(int object, const char* file, int flag);
void effectSetTechnique(int number, const char* name);
void effectReleaseParameter(int number, const char* name);
void effectSetBool(int number, const char* name, bool value);
void effectSetInt(int number, const char* name, int value);
void effectSetFloat(int number, const char* name, float value);
void effectSetVector(int number, const char* name, int vector);
void effectSetMatrix(int number, const char* name, int matrix);
void effectSetTranspose(int number, int on);
void objectEffectOn(int object);
void objectEffectOff(int object);
