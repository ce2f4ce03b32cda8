// The frame of a new world: the regions of db/localities.db, and each region's studs and stables.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/KResource.h"
#include "model/core/fatal.h"
#include "model/core/text_stream.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

// Ids of the form region * 100000 + position, with positions from 1: the third stud of region 2 is
// 200003. A list must stay below 100000 entries for the two parts to be told apart again.
constexpr int kRegionFactor = 100000;
// A map position line this short (or the word none) gives no position.
constexpr std::size_t kShortestMapPoint = 2;

// The folder name is copied into the returned string at once, because regionFolder answers with a
// buffer that its next call overwrites.
std::string regionFile(int region, const char* name) {
    return std::string(kDataFolder) + "db/" + gWorld.regionFolder(region) + "/" + name;
}

// True for an optional sign followed by at least one digit (blanks around allowed).
bool isIntegerText(const char* text) {
    if (text == nullptr) return false;
    while (*text == ' ' || *text == '\t') ++text;
    // One sign at most is skipped, so "-5" passes, while "--5" and a lone "-" fail at the digit
    // test below.
    if (*text == '-' || *text == '+') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
    while (*text == ' ' || *text == '\t') ++text;
    // Text left after the digits makes the whole line invalid. "12a" is refused here, although
    // atoi would read it as 12.
    return *text == '\0';
}

// Reads the next cleaned line and takes count integers from it, comma separated; a missing
// line or number stops the program naming the file.
void readNumberLine(textStream& in, const std::string& path, int count, int* out) {
    if (in.nextLine() == nullptr)
        LIB::fatalErrorFile("Fatal: localities file ends inside a region block:", path.c_str());
    // out must have room for count integers. Each token is checked before atoi, because atoi
    // answers 0 for text that is not a number and a bad line would pass as a real 0.
    for (int i = 0; i < count; ++i) {
        char token[kTextLineSize];
        if (!in.nextToken(token, true) || !isIntegerText(token))
            LIB::fatalErrorFile("Fatal: localities file: a region's number line is short or not numeric:",
                                path.c_str());
        out[i] = std::atoi(token);
    }
}

}  // namespace

namespace gc {

// The result lives in one static buffer, so it holds only until the next call and must be copied
// if two folders are needed together. An unknown region gives an empty name.
const char* world::regionFolder(int region) const {
    static char folder[kRegionShortNameSize + 1];
    folder[0] = '\0';
    const regionDescriptor* d = descriptor(region);
    if (d == nullptr) return folder;
    // An adjective that starts with a bracket marks a region whose short name is bracketed too.
    // The first character is skipped here and a closing bracket is cut below, so "(abc)" becomes
    // "abc".
    const char* source = d->adjective[0] == '(' && d->shortName[0] != '\0' ? d->shortName + 1 : d->shortName;
    std::strncpy(folder, source, kRegionShortNameSize);
    // strncpy writes no terminator when the source fills the whole length, so it is set by hand.
    folder[kRegionShortNameSize] = '\0';
    const std::size_t n = std::strlen(folder);
    if (n > 0 && folder[n - 1] == ')') folder[n - 1] = '\0';
    return folder;
}

// Region 0 stands for the current region, and a region without tables gives null. The stud's
// pointer is kept in the region's list.
studFarm* world::newStud(int region) {
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    auto* s = new gc::studFarm();
    s->setRegion(region);
    tables->studs.push_back(s);
    // The id is taken after push_back, so the list size is already this stud's position counted
    // from 1.
    s->id = region * kRegionFactor + static_cast<int>(tables->studs.size());
    return s;
}

// Works like newStud, but sets no id itself: assignWorldIds numbers the stables by their place in
// the list.
stable* world::newStable(const char* name, const char* placeText, int number, int region) {
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    auto* s = new gc::stable(name, placeText, number);
    s->setRegion(region);
    tables->stables.push_back(s);
    return s;
}

// n counts from 1. Zero, negative numbers and numbers past the end give null, so callers can probe
// for a stable without knowing the list's size.
stable* world::regionStable(int region, int n) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || n < 1 || static_cast<std::size_t>(n) > tables->stables.size()) return nullptr;
    return tables->stables[static_cast<std::size_t>(n) - 1];
}

// Splits a world id back into region and position: 200003 asks for stable 3 of region 2. A number
// below 100000 is a plain position in the current region, so its answer changes with
// currentRegion.
stable* world::stable(int id) const {
    if (id < 1) return nullptr;
    if (id >= kRegionFactor) return regionStable(id / kRegionFactor, id % kRegionFactor);
    return regionStable(currentRegion, id);
}

}  // namespace gc

// x and y are zeroed first, so they are 0,0 whenever the answer is false for want of a usable text
// or comma. "1,2" is the shortest form that can pass, and any text starting with n counts as no
// position.
bool parseMapPoint(const char* text, int& x, int& y) {
    x = 0;
    y = 0;
    if (text == nullptr || std::strlen(text) <= kShortestMapPoint || text[0] == 'n' || text[0] == 'N')
        return false;
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr) return false;
    x = std::atoi(text);
    y = std::atoi(comma + 1);
    return true;
}

// Must run before the other region loaders, which loop up to regionCount and fill the tables that
// are sized here. Each region takes four lines: names, then four, two and four numbers. A line
// starting with '*' ends the list.
void loadLocalities() {
    const std::string path = std::string(kDataFolder) + "db/localities.db";
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) LIB::fatalErrorFile("Fatal: Can't open data file:", path.c_str());
    // A rebuilt world reads its regions afresh.
    gWorld.descriptors.clear();
    char line[kTextLineSize];
    while (in.readLine(line, false) && line[0] != '*') {
        // The names line is taken as written: no comment cut, no trimming.
        char name[kTextLineSize];
        char shortName[kTextLineSize];
        char adjective[kTextLineSize];
        // Each splitToken call takes the next field off the front of line, so the order of these
        // calls is the order of the fields.
        textStream::splitToken(name, line);
        textStream::splitToken(shortName, line);
        textStream::splitToken(adjective, line);
        if (name[0] == '\0' || shortName[0] == '\0' || adjective[0] == '\0')
            LIB::fatalErrorFile("Fatal: localities file: a region line needs a name, a short name and an adjective:",
                                path.c_str());
        gWorld.addRegion(name, shortName, adjective);
        int values[4];
        readNumberLine(in, path, 4, values);
        int more[2];
        readNumberLine(in, path, 2, more);
        // The setters take no region number, so they must follow the addRegion call of the same
        // block. The values are handed over before the array is filled again.
        gWorld.setRegionValues(values[0], values[1], values[2], values[3], more[0], more[1]);
        readNumberLine(in, path, 4, values);
        gWorld.setRegionValues2(values[0], values[1], values[2], values[3]);
    }
    // The tables are sized once, after the last block, when the number of regions is known.
    gWorld.sizeRegionTables(gWorld.regionCount());
}

// A stud is three lines: name, fee and map position. An empty name line or the end of the file
// ends the list, and the path is built again only for the error message.
void readStuds(int region, textStream& in) {
    const std::string path = regionFile(region, "_studs.db");
    for (;;) {
        char* nameLine = in.nextLine();
        if (nameLine == nullptr || nameLine[0] == '\0') return;
        char name[kTextLineSize];
        // The name is copied before more lines are read, since the pointer belongs to the stream,
        // and databaseName edits the text in place.
        std::strcpy(name, nameLine);
        databaseName(name);
        char* feeLine = in.nextLine();
        if (feeLine == nullptr || !isIntegerText(feeLine))
            LIB::fatalErrorFile("Fatal: studs file: a stud's fee line is missing or not a number:",
                                (path + " (" + name + ")").c_str());
        const int fee = std::atoi(feeLine);
        int x = 0;
        int y = 0;
        const bool placed = parseMapPoint(in.nextLine(), x, y);
        gc::studFarm* stud = gWorld.newStud(region);
        stud->setName(name);
        stud->fee = fee;
        // A stud without a position is left as its constructor made it, and is not put at 0,0.
        if (placed) stud->setMapPosition(x, y);
    }
}

void loadStuds() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        textStream in(false);
        const std::string path = regionFile(region, "_studs.db");
        // A missing studs file is reported and the remaining regions are still read.
        if (in.open(path.c_str(), "rb")) readStuds(region, in);
        else KResource::reportIfMissing(path.c_str());
    }
}

// A stable is two lines, name and map position. The order in the file matters, because trainerInit
// gives trainer i the stable at position i.
void readStables(int region) {
    textStream in(false);
    const std::string path = regionFile(region, "_stables.db");
    if (!in.open(path.c_str(), "rb")) {
        KResource::reportIfMissing(path.c_str());
        return;
    }
    int number = 0;
    for (char* line = in.nextLine(); line != nullptr; line = in.nextLine()) {
        char name[kTextLineSize];
        std::strcpy(name, line);
        databaseName(name);
        int x = 0;
        int y = 0;
        parseMapPoint(in.nextLine(), x, y);
        gc::stable* s = gWorld.newStable(name, "", ++number, region);
        // Unlike a stud, a stable is placed even without a position line, and then gets the 0,0
        // that parseMapPoint leaves.
        s->setMapPosition(x, y);
    }
}

void loadStables() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        // currentRegion follows the region being read and stays at the last one after the loop.
        gWorld.currentRegion = region;
        readStables(region);
    }
}
