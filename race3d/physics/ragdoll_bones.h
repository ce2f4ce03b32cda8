// What the rag dolls make of each bone of the shipped horse and rider: the body's mass and
// contact, and the joint that ties it to the nearest bone above it that has a body. The models'
// bones are matched by name, so the tables follow the skeletons rather than bone numbers.
#pragma once

#include <cstdint>

// The first rule whose text the bone's name contains (letter case ignored) applies; the last rule
// of each table has an empty text and catches the rest.
struct RagdollBoneRule {
    const char* nameContains;
    int jointKind;       // 0 cone-twist, 1 hinge
    float limits[3];     // cone: swing span 1, swing span 2, twist span; hinge: low, high
    float mass;
    bool noContact;      // the body passes through everything (small parts that would snag)
    bool solidProxy;     // its proxy box is drawn solid when the bodies are shown
};

const RagdollBoneRule& horseBoneRule(const char* boneName);
const RagdollBoneRule& riderBoneRule(const char* boneName);

// Mesh positions of the horse's falling meshes (tail first, then the body) and the name
// beginnings of the rider's falling meshes.
constexpr int kHorseFallMeshes[2] = {6, 13};
constexpr const char* kRiderFallMeshNames[3] = {"Jockey_body", "Jockey_LOD2", "Jockey_LOD2_"};
