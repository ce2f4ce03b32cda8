// Paths, folder listing, file and folder calls, and the special folders of the files layer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/files.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScopedCurrentFolder;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// A small tree with mixed spellings, as the data folder has.
void makeTree(const TempDir& dir) {
    fs::create_directories(dir.file("Data/Sub Dir"));
    fs::create_directories(dir.file("3D/Shaders"));
    // Two names that differ in case alone need a case-sensitive file system; elsewhere they would
    // be one folder.
    fs::create_directories(dir.file("both/abc"));
    fs::create_directories(dir.file("both/ABC"));
    writeFile(dir.file("Data/Sub Dir/File.TXT"), "contents");
    writeFile(dir.file("3D/Shaders/x.fx"), "shader");
}

std::vector<std::string> listAll(const std::string& mask) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data{};
    HANDLE find = FindFirstFileA(mask.c_str(), &data);
    // A mask without a match gives an empty list, and there is no handle to close.
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled in the first entry, so it is stored before the next one is
    // asked for.
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    EXPECT_TRUE(FindClose(find));
    return names;
}

std::string folderPath(int csidl) {
    // The starting text shows what a failed call does to the buffer: "failed:" means it was
    // emptied, "failed:unchanged" that it was left alone.
    char path[MAX_PATH] = "unchanged";
    if (SHGetFolderPathA(nullptr, csidl, nullptr, 0, path) != S_OK) return "failed:" + std::string(path);
    return path;
}

}  // namespace

TEST(NativePath, ResolvesSeparatorsAndSpellingComponentByComponent) {
    TempDir dir;
    makeTree(dir);
    const std::string root = dir.path().string();
    struct Case {
        std::string written;
        std::string native;
    };
    // Byte order puts capitals first, so "Abc", which matches neither folder exactly, becomes
    // "ABC" and not "abc". Runs of separators shrink to one slash, while a trailing one is kept.
    const Case cases[] = {
        {root + "\\data\\sub dir\\file.txt", root + "/Data/Sub Dir/File.TXT"},
        {root + "//DATA//SUB DIR///FILE.txt", root + "/Data/Sub Dir/File.TXT"},
        {root + "/3d/shaders/X.FX", root + "/3D/Shaders/x.fx"},
        {root + "/3D\\shaders/x.fx", root + "/3D/Shaders/x.fx"},
        // The exact spelling wins; otherwise the first spelling in byte order.
        {root + "/both/abc", root + "/both/abc"},
        {root + "/both/ABC", root + "/both/ABC"},
        {root + "/both/Abc", root + "/both/ABC"},
        // Past a component that exists in no spelling, the rest stays as written.
        {root + "/data/Missing/FILE.TXT", root + "/Data/Missing/FILE.TXT"},
        {root + "/data/new.txt", root + "/Data/new.txt"},
        {root + "\\data\\", root + "/Data/"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::nativePath(c.written), c.native) << c.written;
}

TEST(NativePath, RelativePathsResolveAgainstTheCurrentFolder) {
    TempDir dir;
    makeTree(dir);
    // Destruction runs in reverse, so this ends before dir does. Keep that order, because the
    // current folder lies inside dir.
    ScopedCurrentFolder restore;
    fs::current_path(dir.path());
    // A relative path stays relative. A leading "./" is kept, and ".." is passed through as a
    // component of its own instead of being folded away.
    EXPECT_EQ(platform::nativePath("data\\sub dir"), "Data/Sub Dir");
    EXPECT_EQ(platform::nativePath(".\\data\\SUB DIR\\file.txt"), "./Data/Sub Dir/File.TXT");
    EXPECT_EQ(platform::nativePath("data/../3d/shaders"), "Data/../3D/Shaders");
}

TEST(OpenFile, OpensThroughTheNativePathAndKeepsBytesAsTheyAre) {
    TempDir dir;
    makeTree(dir);
    const std::string root = dir.path().string();

    FILE* in = platform::openFile((root + "\\DATA\\sub dir\\file.txt").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char buffer[16] = {};
    // Asks for 16 bytes and gets the file's 8. The zeroed rest of the buffer ends the string
    // compared next.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 8u);
    EXPECT_EQ(std::string(buffer), "contents");
    std::fclose(in);

    // A text-mode write is byte for byte here: the log lines keep their bare "\n".
    FILE* out = platform::openFile((root + "\\data\\log.txt").c_str(), "wt");
    ASSERT_NE(out, nullptr);
    std::fputs("one\ntwo\n", out);
    std::fclose(out);
    EXPECT_EQ(readFile(dir.file("Data/log.txt")), "one\ntwo\n");

    // Both an absent file and a null path answer with null, so a caller has one result to test.
    EXPECT_EQ(platform::openFile((root + "/data/absent.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(platform::openFile(nullptr, "rb"), nullptr);
}

TEST(FindFiles, ListsDotsFirstThenNamesInCaseInsensitiveOrder) {
    TempDir dir;
    fs::create_directories(dir.file("List/Maps"));
    // The names are written out of order and in mixed case, so the sorted result cannot simply be
    // the order of creation.
    for (const char* name : {"b.dat", "A.dat", "c.DAT", "Zeta", "alpha.x"}) writeFile(dir.file(std::string("List/") + name), "12345");
    const std::string root = dir.path().string() + "\\list\\";
    struct Case {
        std::string mask;
        std::vector<std::string> names;
    };
    // "*.*" also takes names without a dot, such as Maps, and "zeta.*" takes plain Zeta. The two
    // dot entries appear just for the masks that match everything. "A.dat" precedes "alpha.x"
    // because, with case ignored, the dot sorts before "l".
    const Case cases[] = {
        {"*.*", {".", "..", "A.dat", "alpha.x", "b.dat", "c.DAT", "Maps", "Zeta"}},
        {"*", {".", "..", "A.dat", "alpha.x", "b.dat", "c.DAT", "Maps", "Zeta"}},
        {"*.dat", {"A.dat", "b.dat", "c.DAT"}},
        {"?.DAT", {"A.dat", "b.dat", "c.DAT"}},
        {"zeta.*", {"Zeta"}},
        {"MAPS", {"Maps"}},
        {"*.png", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(listAll(root + c.mask), c.names) << c.mask;
}

TEST(FindFiles, ReportsFolderAttributeSizeAndEndOfListing) {
    TempDir dir;
    fs::create_directories(dir.file("List/Maps"));
    writeFile(dir.file("List/track.dat"), std::string(1234, 'x'));
    WIN32_FIND_DATAA data{};
    HANDLE find = FindFirstFileA((dir.path().string() + "/list/*.*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The entry from FindFirstFileA goes in first; the loop then adds the rest from the same
    // reused structure.
    std::vector<WIN32_FIND_DATAA> entries{data};
    while (FindNextFileA(find, &data)) entries.push_back(data);
    EXPECT_FALSE(FindNextFileA(find, &data));  // stays at the end
    EXPECT_TRUE(FindClose(find));

    // The order is ".", "..", "Maps", "track.dat", which the indexes below rely on. The count is
    // asserted so that they stay in range.
    ASSERT_EQ(entries.size(), 4u);
    // 16 is FILE_ATTRIBUTE_DIRECTORY. Comparing the whole value, not the one bit, also rules out
    // extra attributes.
    EXPECT_EQ(entries[0].dwFileAttributes, 16u);  // "."
    EXPECT_EQ(entries[2].dwFileAttributes, 16u);  // "Maps": exactly the folder bit
    EXPECT_EQ(std::string(entries[3].cFileName), "track.dat");
    EXPECT_EQ(entries[3].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(entries[3].nFileSizeLow, 1234u);
    EXPECT_EQ(entries[3].nFileSizeHigh, 0u);
    // File times count 100-nanosecond steps from 1601, so a present-day time has a non-zero high
    // half.
    EXPECT_GT(entries[3].ftLastWriteTime.dwHighDateTime, 0u);

    EXPECT_EQ(FindFirstFileA((dir.path().string() + "/nothere/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    // A path that ends in a separator has no mask, so it finds nothing even though the folder
    // exists.
    EXPECT_EQ(FindFirstFileA((dir.path().string() + "/list/").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(FolderCalls, CreateRemoveDeleteAndAttributes) {
    TempDir dir;
    makeTree(dir);
    const std::string root = dir.path().string();

    // The existing part of the path takes its spelling from the disk, while the new last part is
    // made as written: "data\Saves" becomes Data/Saves.
    EXPECT_TRUE(CreateDirectoryA((root + "\\data\\Saves").c_str(), nullptr));
    EXPECT_TRUE(fs::is_directory(dir.file("Data/Saves")));
    EXPECT_FALSE(CreateDirectoryA((root + "\\DATA\\saves").c_str(), nullptr));  // exists, other spelling
    EXPECT_FALSE(CreateDirectoryA((root + "\\data\\a\\b").c_str(), nullptr));   // parent missing

    EXPECT_EQ(GetFileAttributesA((root + "\\data\\saves").c_str()), 16u);
    EXPECT_EQ(GetFileAttributesA((root + "/data/sub dir/file.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
    // Takes away the write permission, which the layer reports as the read-only attribute alone,
    // no longer FILE_ATTRIBUTE_NORMAL.
    chmod(dir.file("Data/Sub Dir/File.TXT").c_str(), 0444);
    EXPECT_EQ(GetFileAttributesA((root + "/data/sub dir/file.txt").c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributesA((root + "/data/none").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_FALSE(DeleteFileA((root + "\\data\\saves").c_str()));  // a folder is no file
    // This has to come while the file is still inside; the same call succeeds below once the file
    // is gone.
    EXPECT_FALSE(RemoveDirectoryA((root + "\\data\\sub dir").c_str()));  // not empty
    // The file still has mode 0444. Deleting it works all the same, because the system asks for
    // write permission on the folder, not on the file.
    EXPECT_TRUE(DeleteFileA((root + "\\DATA\\SUB DIR\\FILE.TXT").c_str()));
    EXPECT_FALSE(DeleteFileA((root + "\\data\\sub dir\\file.txt").c_str()));
    EXPECT_TRUE(RemoveDirectoryA((root + "\\data\\sub dir").c_str()));
    EXPECT_FALSE(fs::exists(dir.file("Data/Sub Dir")));
}

TEST(FolderCalls, CurrentFolderMovesAndReportsItsLength) {
    TempDir dir;
    makeTree(dir);
    ScopedCurrentFolder restore;
    ASSERT_TRUE(SetCurrentDirectoryA((dir.path().string() + "\\data\\SUB DIR").c_str()));
    // The system reports the current folder with links resolved, so the expected path is made
    // canonical in case the temporary folder is reached through one.
    const std::string expected = fs::canonical(dir.file("Data/Sub Dir")).string();

    char buffer[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);

    char small[4] = "abc";
    // A buffer that is too small gets the size needed, terminator included; success gives the
    // length without it. A path of 20 characters returns 21 here and 20 above.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), expected.size() + 1);
    EXPECT_EQ(std::string(small), "abc");  // left alone

    // A failed change must leave the process where it was, in the folder set above.
    EXPECT_FALSE(SetCurrentDirectoryA("no such folder"));
    EXPECT_EQ(fs::current_path().string(), expected);

    // Relative opens then resolve against the new folder.
    EXPECT_EQ(GetFileAttributesA("file.txt"), FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderCalls, ModuleFileNameIsThisProgram) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // On Linux this link names the running executable, which gives the expected path independently
    // of the layer.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(length, self.size());
    EXPECT_EQ(std::string(path), self);

    char small[5];
    // Unlike the current folder call, this one fills a short buffer: four characters and the
    // terminator, with the buffer's size of 5 as the result.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
    EXPECT_EQ(std::string(small), self.substr(0, 4));
}

TEST(SpecialFolders, ApplicationDataFollowsXdgDataHomeThenHome) {
    TempDir dir;
    ScopedEnv env;
    // The fallback is built from HOME, so pointing it into dir keeps the folders made here out of
    // the user's own home.
    env.set("HOME", dir.path().string());
    const int appData = CSIDL_APPDATA | CSIDL_FLAG_CREATE;

    env.set("XDG_DATA_HOME", dir.path().string() + "/xdg data");
    EXPECT_EQ(folderPath(appData), dir.path().string() + "/xdg data");
    EXPECT_TRUE(fs::is_directory(dir.file("xdg data")));

    env.set("XDG_DATA_HOME", "relative/data");  // not a valid setting: ignored
    EXPECT_EQ(folderPath(appData), dir.path().string() + "/.local/share");

    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(folderPath(appData), dir.path().string() + "/.local/share");
    EXPECT_TRUE(fs::is_directory(dir.file(".local/share")));
}

TEST(SpecialFolders, MissingFolderIsMadeOnlyWhenAsked) {
    TempDir dir;
    ScopedEnv env;
    env.set("HOME", dir.path().string());
    env.set("XDG_DATA_HOME", dir.path().string() + "/appdata");
    // Without the create flag an absent folder is an error, and the path buffer comes back empty.
    EXPECT_EQ(folderPath(CSIDL_APPDATA), "failed:");
    EXPECT_FALSE(fs::exists(dir.file("appdata")));
    EXPECT_EQ(folderPath(0x0027), "failed:");  // a folder the layer does not know
}

TEST(SpecialFolders, DocumentsComeFromXdgUserDirUnlessItAnswersHome) {
    TempDir dir;
    ScopedEnv env;
    const std::string home = dir.path().string() + "/home";
    fs::create_directories(home);
    fs::create_directories(dir.file("bin"));
    env.set("HOME", home);
    // The search path holds just this folder, so an installed xdg-user-dir cannot answer instead.
    // The scripts must therefore get by with what the shell has built in.
    env.set("PATH", dir.path().string() + "/bin");
    const int documents = CSIDL_PERSONAL | CSIDL_FLAG_CREATE;

    struct Case {
        std::string script;  // the stand-in tool; empty: no tool at all
        std::string expected;
    };
    // The first script exits with 3 unless it is asked for DOCUMENTS, so it checks the argument as
    // well. The home folder as an answer, with or without a trailing slash, means that no
    // documents folder is set.
    const Case cases[] = {
        {"[ \"$1\" = DOCUMENTS ] || exit 3\necho \"$HOME/My Papers\"\n", home + "/My Papers"},
        {"echo \"$HOME\"\n", home + "/Documents"},
        {"echo \"$HOME/\"\n", home + "/Documents"},
        {"echo Papers\n", home + "/Documents"},           // not a whole path
        {"echo /somewhere/else\nexit 1\n", home + "/Documents"},  // the tool failed
        {"", home + "/Documents"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's script, so the case with the empty script really runs
        // without a tool.
        fs::remove(dir.file("bin/xdg-user-dir"));
        if (!c.script.empty()) testsupport::writeScript(dir.file("bin/xdg-user-dir"), c.script);
        EXPECT_EQ(folderPath(documents), c.expected) << c.script;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.script;
    }
}

TEST(SpecialFolders, DocumentsFromTheInstalledToolAndItsSettings) {
    if (!fs::exists("/usr/bin/xdg-user-dir")) CORVANEL_SKIP_WITHOUT_DATA() << "xdg-user-dir is not installed";
    TempDir dir;
    ScopedEnv env;
    env.set("HOME", dir.path().string());
    // Without this variable the tool reads its settings from .config under HOME, where the file is
    // written below.
    env.unset("XDG_CONFIG_HOME");
    // No settings file exists yet, so the Documents folder under HOME is expected. The second call
    // then has to see the new setting, so an earlier answer must not be reused.
    EXPECT_EQ(folderPath(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), dir.path().string() + "/Documents");

    fs::create_directories(dir.file(".config"));
    writeFile(dir.file(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(folderPath(CSIDL_PERSONAL | CSIDL_FLAG_CREATE), dir.path().string() + "/Dokumente");
    EXPECT_TRUE(fs::is_directory(dir.file("Dokumente")));
}
