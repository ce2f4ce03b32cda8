// KResource: the framework's road to data files. Whole files are read into memory or opened as
// positioned streams, first through the registered archives in list order, then from disk.
#include "framework/core/KResource.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <set>
#include <string>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResourceArchiveDirect.h"

namespace {

// Never destroyed: the framework's shutdown at process exit may still walk it.
KList<KResourceArchive>& archiveList() {
    static auto* list = new KList<KResourceArchive>();
    return *list;
}
// Created on demand by filesystem() and deleted by cleanup(), which sets it back to null.
KResourceArchiveDirect* g_filesystem = nullptr;
bool g_logging = false;

std::string cut(const std::string& name) {
    return name.size() > kResourceNameLength ? name.substr(0, kResourceNameLength) : name;
}

// The name an archive is asked for: relative to the game root, with forward slashes.
std::string archiveName(const char* path) {
    std::string name = path;
    const char* root = KMiscTools::getExecutableFolder();
    std::size_t rootLength = root ? std::strlen(root) : 0;
    // The root is matched without regard to case, then one separator after it goes too. With the
    // root /games/demo, the path /Games/Demo\data\a.png becomes \data\a.png, then data\a.png, and
    // leaves this function as data/a.png.
    if (rootLength > 0 && name.size() >= rootLength && strncasecmp(name.c_str(), root, rootLength) == 0) {
        name.erase(0, rootLength);
        if (!name.empty() && (name[0] == '/' || name[0] == '\\' || name[0] == ':')) name.erase(0, 1);
    }
    // Cutting comes after the root is removed, so the length of the root does not use up the 259
    // characters.
    name = cut(name);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

// The name the filesystem is asked for: the path as given, with backslashes.
std::string filesystemName(const char* path) {
    // Here the limit applies to the whole path, root included, unlike in archiveName.
    std::string name = cut(path);
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

KResourceArchiveDirect* filesystem() {
    // Requests made before start-up still reach the disk.
    if (!g_filesystem) g_filesystem = new KResourceArchiveDirect();
    return g_filesystem;
}

// Logs the path as the caller spelt it, not the translated name that the archive or the filesystem
// was asked for.
void logOpened(const char* path, bool fromArchive) {
    if (g_logging) KMiscTools::log(fromArchive ? "Resource: opened '%s' (archive)" : "Resource: opened '%s' (filesystem)", path);
}

void logFailed(const char* path) {
    if (g_logging) KMiscTools::log("Resource: failed to open '%s'", path);
}

}  // namespace

KResource::~KResource() {
    close();
}

// The first source that delivers wins, so an earlier archive hides the same name in later archives
// and on disk. The buffer comes from that source and passes to the caller unchanged.
bool KResource::loadResource(const char* path, unsigned char*& buffer, std::size_t& size) {
    if (!path) return false;
    if (archiveList().getCount() > 0) {
        std::string name = archiveName(path);
        KResourceArchive* archive = nullptr;
        for (bool more = archiveList().getFirst(archive); more; more = archiveList().getNext(archive)) {
            if (archive->loadFile(name.c_str(), buffer, size)) {
                logOpened(path, true);
                return true;
            }
        }
    }
    if (filesystem()->loadFile(filesystemName(path).c_str(), buffer, size)) {
        logOpened(path, false);
        return true;
    }
    logFailed(path);
    return false;
}

// Follows the same search order as loadResource, so the answer describes the file that comes first
// in it. A miss is not logged here.
bool KResource::getFileInfo(const char* path, KResourceFileInfo& info) {
    if (!path) return false;
    if (archiveList().getCount() > 0) {
        std::string name = archiveName(path);
        KResourceArchive* archive = nullptr;
        for (bool more = archiveList().getFirst(archive); more; more = archiveList().getNext(archive))
            if (archive->getFileInfo(name.c_str(), info)) return true;
    }
    return filesystem()->getFileInfo(filesystemName(path).c_str(), info);
}

// Only registered archives are asked; there is no fallback to the disk, and without archives the
// call does nothing.
void KResource::enumerateFolder(const char* path, void* arg1, void* arg2) {
    if (!path || archiveList().getCount() == 0) return;
    std::string name = archiveName(path);
    KResourceArchive* archive = nullptr;
    for (bool more = archiveList().getFirst(archive); more; more = archiveList().getNext(archive))
        if (!archive->enumerateFolder(name.c_str(), arg1, arg2)) return;
}

bool KResource::reportIfMissing(const char* path) {
    KResourceFileInfo info;
    // A null path counts as not missing. So does a file that exists but could not be read, because
    // only getFileInfo is consulted.
    if (!path || getFileInfo(path, info)) return false;
    // One name for one file, however the loader spelt its separators.
    std::string name;
    // Backslashes become slashes and runs of them shrink to one, so data\\a.png and data/a.png
    // share one entry in the set. Case is kept, so names that differ in case are reported
    // separately.
    for (const char* p = path; *p; ++p) {
        const char c = *p == '\\' ? '/' : *p;
        if (c != '/' || name.empty() || name.back() != '/') name += c;
    }
    static auto* reported = new std::set<std::string>;   // loaders may still run at process exit
    // A repeated name is still missing and still answers true; only the message is held back.
    if (!reported->insert(name).second) return true;
    KMiscTools::log("Resource: missing data file '%s', WARNING", name.c_str());
    if (!KMiscTools::isLogMirrored()) {
        std::fprintf(stderr, "Resource: missing data file '%s', WARNING\n", name.c_str());
        std::fflush(stderr);
    }
    return true;
}

void KResource::setLogging(bool enabled) {
    g_logging = enabled;
}

void KResource::initialize() {
    filesystem();
}

void KResource::cleanup() {
    KResourceArchive* archive = nullptr;
    // The links of the list live inside the archive, so it has to leave the list before it is
    // deleted. Each round starts again from the first element, as the previous one no longer
    // exists.
    while (archiveList().getFirst(archive)) {
        archiveList().remove(archive);
        delete archive;
    }
    delete g_filesystem;
    // With null here a later request builds a new filesystem archive through filesystem(), and a
    // second cleanup finds nothing to delete.
    g_filesystem = nullptr;
}

// Ownership passes to the list: the archive must come from plain new, must not be deleted by the
// caller and must not be added twice, since it has only one pair of links. Null is ignored.
void KResource::addArchive(KResourceArchive* archive) {
    if (archive) archiveList().append(archive);
}

KList<KResourceArchive>& KResource::archives() {
    return archiveList();
}

long KResource::open(const char* path) {
    // The earlier stream goes first, whatever happens next, so a failed open, even one with a null
    // path, leaves the object without a stream.
    close();
    if (!path) return kResourceCannotOpen;
    if (archiveList().getCount() > 0) {
        std::string name = archiveName(path);
        KResourceArchive* archive = nullptr;
        for (bool more = archiveList().getFirst(archive); more; more = archiveList().getNext(archive)) {
            file_ = archive->openFile(name.c_str());
            if (file_) {
                logOpened(path, true);
                return kResourceOk;
            }
        }
    }
    file_ = filesystem()->openFile(filesystemName(path).c_str());
    if (file_) {
        logOpened(path, false);
        return kResourceOk;
    }
    logFailed(path);
    return kResourceCannotOpen;
}

// Deleting null does nothing, so this may be called repeatedly and before any open; the destructor
// and open() both rely on that.
void KResource::close() {
    delete file_;
    file_ = nullptr;
}

// Here and in tell and read, kResourceNoFile means that this object has no stream; any other code
// comes from the stream itself.
long KResource::seek(long origin, long offset) {
    return file_ ? file_->seek(origin, offset) : kResourceNoFile;
}

long KResource::tell(long& position) {
    return file_ ? file_->tell(position) : kResourceNoFile;
}

long KResource::read(void* buffer, std::size_t count) {
    return file_ ? file_->read(buffer, count) : kResourceNoFile;
}
