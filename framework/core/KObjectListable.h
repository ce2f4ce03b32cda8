// KObjectListable: a framework object that carries the two links of an intrusive list (KList).
#pragma once

#include "framework/core/KObjectBase.h"

class KObjectListable : public KObjectBase {
public:
    // constexpr so that the framework's static registries are ready before any static constructor.
    constexpr KObjectListable() : next(nullptr), previous(nullptr) {}
    ~KObjectListable() override;

    // An object sits in at most one list at a time; the list that holds it owns these links.
    KObjectListable* next;      // the newer neighbour, null for the newest element
    KObjectListable* previous;  // the older neighbour, null for the oldest element
};
