// The numbered images: 1..50000 for the game's own, -1 downward for textures found or loaded by
// file name; the lookup cache, loading, creating, saving and deleting through the one loader.
#pragma once

#include <cstdint>

#include "engine3d/core/image.h"

constexpr int kMaxImageNumber = 50000;

void imageSetup();
cImage* imageLoader();
bool imageExists(int n);
bool imageExistsChecked(int n);
cImageData* imageData(int n);
// -1 when n does not exist.
int imageWidth(int n);
int imageHeight(int n);
// The lookup name of n (1..50000); none otherwise.
const char* imageFileName(int n);
// 50001 when every number is taken.
int imageFreeNumber();
bool imageLoad(const char* fileName, int n);
bool imageLoadEx(const char* fileName, int n, int mode, int reserved, int divisor);
bool imageLoadFromMemory(int n, const char* name, const void* data, int size, int mipLevels);
// The number of the image loaded from fileName (any letter case), loading it when new; 0 fails.
int imageLoadNamed(const char* fileName, int option);
// True with the number of the named image; false with the next free automatic number.
bool imageFindByName(const char* name, int& number);
cImageData* imageCreate(int n, int width, int height, int format, int usage);
cImageData* imageCreateTarget(int n, int width, int height, int format);
cImageData* imageCreateArgb(int n, int width, int height);
void imageCopy(int destination, int source);
bool imageSave(const char* fileName, int n);
void imageSetFlag(int n, int value);
bool imageErase(int n);
bool imageDelete(int n);
void imageDeleteChecked(int n);
// Every image but the horses' textures and the shadow image.
void imageDeleteAll();
void imageTableDestroy();
int imageCount();

// Clears every mesh texture slot and material that points at the record.
void objectsForgetImage(const cImageData* image);
