// The interface of the one object manager of a run, as far as the engine core calls it; its
// render-mode classes fill it in.
#pragma once

#include <cstdint>

namespace K3D {

class cObjectManager {
public:
    virtual ~cObjectManager() = default;
    // Reads the set-up slot count.
    virtual bool managerInitialise(int slotCount) = 0;
    // The two sort arrays, zeroed, at count entries; the sort capacity becomes count.
    virtual void managerResizeSortArrays(int count) = 0;
    virtual int managerSortCapacity() const = 0;
    // Deletes every object of the table and frees pools, sort arrays and lists.
    virtual void managerShutdown() = 0;
    virtual bool supports32BitIndices() const = 0;
    // Uploads again every mesh whose upload flag is set.
    virtual void reuploadFlaggedMeshes() {}

    uint8_t meshesChanged = 0;  // some object's device buffers need building again
    uint8_t listsDirty = 0;     // the render lists need building again
};

}  // namespace K3D

// None until the engine is set up under render mode 3 or 4.
extern K3D::cObjectManager* objectManager;
