// KObjectListable: a framework object that carries the two links of an intrusive list (KList).
#include "framework/core/KObjectListable.h"

KObjectListable::~KObjectListable() = default;
