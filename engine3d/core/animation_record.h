// An object's animation sets and their tracks with position, rotation, scale and matrix keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/maths_matrix.h"

struct frameRecord;

struct positionKey {
    int32_t time = 0;
    Vec3 value;
    float extra[3] = {};
};
using scaleKey = positionKey;

struct rotationKey {
    int32_t time = 0;
    Quat value;
};

struct matrixKey {
    int32_t time = 0;
    Mat4 value;
    Mat4 change;  // per time unit to the next key
};

struct animationTrack {
    ~animationTrack();  // the chain of next tracks, without recursion

    char name[256] = {};          // frame name
    frameRecord* frame = nullptr; // bound by name
    uint8_t flagA = 0;
    uint8_t flagB = 1;
    int32_t positionKeyCount = 0;
    int32_t rotationKeyCount = 0;
    int32_t scaleKeyCount = 0;
    int32_t matrixKeyCount = 0;
    std::vector<positionKey> positionKeys;
    std::vector<rotationKey> rotationKeys;
    std::vector<scaleKey> scaleKeys;
    std::vector<matrixKey> matrixKeys;
    int32_t positionSearch = 0;   // where the last key search ended
    int32_t rotationSearch = 0;
    int32_t scaleSearch = 0;
    int32_t matrixSearch = 0;
    int32_t bindBones = 1;
    std::vector<uint8_t> buffer;
    int32_t bufferCount = 0;
    std::vector<std::vector<uint8_t>> buffers;
    std::vector<frameRecord*> boneFrames;
    std::vector<Mat4*> boneMatrices;
    animationTrack* masterTrack = nullptr;  // the master's track after a clone
    std::unique_ptr<animationTrack> next;
};

struct animationSet {
    ~animationSet();  // the chain of next sets, without recursion

    char name[256] = {};
    std::unique_ptr<animationTrack> tracks;
    int32_t frameCount = 0;
    std::unique_ptr<animationSet> next;
    // One entry per animation frame, filled by the bounds pass.
    std::vector<Vec3> frameMin;
    std::vector<Vec3> frameMax;
    std::vector<Vec3> frameCentre;
    std::vector<float> frameRadius;
};
