// The run's object manager pointer.
#include "engine3d/manager/object_manager.h"

K3D::cObjectManager* objectManager = nullptr;
