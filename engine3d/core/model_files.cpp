// Model files by extension through the plugged-in readers and writers.
#include "engine3d/core/model_files.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine3d/core/frame_tree.h"
#include "engine3d/services/k3d_file.h"
#include "engine3d/services/x_import.h"

// Moves models between disk, in-memory images and object records, parsing and writing images
// through this table of functions. A load first turns the file into a .k3d image and then parses
// that image, so .x models share their last step with native ones. Saving stops at the written
// image, and a copy is a write followed at once by a read.
modelFileReaders modelReaders{&k3dReadImage, &k3dWriteImage, &K3D::xImportLoad, &K3D::xImportRelease};

bool objectReadImage(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end) {
    out.reset();
    if (!modelReaders.readImage || !begin || end < begin) return false;
    return modelReaders.readImage(out, begin, end);
}

bool objectLoadModelFile(const char* path, std::unique_ptr<objectRecord>& out) {
    out.reset();
    if (!path) return false;
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    const char* extension = dot + 1;
    std::vector<uint8_t> image;
    if (strcasecmp(extension, "k3d") == 0) {
        if (!k3dReadFile(path, image)) return false;
    } else if (extension[0] == 'x' || extension[0] == 'X') {
        // Any extension that begins with x or X takes this branch, not only .x itself.
        if (!modelReaders.xFileLoad || !modelReaders.writeImage) return false;
        const objectRecord* loaded = modelReaders.xFileLoad(path);
        bool written = loaded && modelReaders.writeImage(loaded, image);
        // The loaded record belongs to the loader, so the image has to be written before this
        // release; it also runs when the load returned null.
        if (modelReaders.xFileRelease) modelReaders.xFileRelease();
        if (!written) return false;
    } else {
        return false;
    }
    return objectReadImage(out, image.data(), image.data() + image.size());
}

bool k3dWriteFile(const std::vector<uint8_t>& buffer, const char* path) {
    if (!path) return false;
    std::remove(path);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
    // fclose comes first so that the file is closed even after a short write; a failure while
    // flushing also makes the result false.
    return std::fclose(f) == 0 && ok;
}

bool objectSaveModelFile(const char* path, objectRecord* object, bool restoreVertices) {
    if (!path || !object || objectFileExists(path)) return false;
    if (restoreVertices)
        for (K3D::cMesh* m : object->meshes)
            if (m && !m->baseVertices.empty()) {
                // This changes the live object, not just the saved image, and it stays changed if
                // the write fails.
                m->vertices = m->baseVertices;
                m->verticesChanged = 1;
            }
    std::vector<uint8_t> image;
    if (!modelReaders.writeImage || !modelReaders.writeImage(object, image)) return false;
    return k3dWriteFile(image, path);
}

bool objectCopyByImage(std::unique_ptr<objectRecord>& out, const objectRecord* object) {
    out.reset();
    std::vector<uint8_t> image;
    if (!object || !modelReaders.writeImage || !modelReaders.writeImage(object, image)) return false;
    return objectReadImage(out, image.data(), image.data() + image.size());
}
