// KObjectBase: the root of every framework class.
#include "framework/core/KObjectBase.h"

KObjectBase::~KObjectBase() = default;
