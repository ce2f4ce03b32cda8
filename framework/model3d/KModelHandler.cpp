// KModelHandler: the model readers' base.
#include "framework/model3d/KModelHandler.h"

KModelHandler::~KModelHandler() = default;
