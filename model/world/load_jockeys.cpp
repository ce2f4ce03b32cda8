// The jockeys database: each region's _jockeys.db, flat jockeys first and the jumps jockeys after
// the "_j" line, each a name line with a weight line or a computed weight.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/KResource.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/people/jockey.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

// A foreign region takes at most this many jockeys of each section; the home region all.
constexpr int kHomeQuota = 99999;
constexpr int kForeignJockeyQuota = 10;

// Computed weights (after "_weights_no").
constexpr int kFlatStones = 8;
constexpr int kJumpsStones = 9;
constexpr int kLightFlatStones = 7;
constexpr int kLightJumpsStones = 8;
constexpr int kPoundsCycle = 14;
constexpr int kPoundsOffset = 5;
constexpr int kLightJumpsPoundsBelow = 8;
constexpr int kLightJumpsPoundsAdd = 6;

bool isIntegerText(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    if (*text == '-' || *text == '+') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
    while (*text == ' ' || *text == '\t') ++text;
    return *text == '\0';
}

// A weight line is anything that does not start a record: a name (letter or apostrophe) or
// a "_" keyword line.
bool isWeightLine(const char* line) { return line[0] != '\0' && line[0] != '_' && !startsNameLine(line); }

void computedWeight(int e, bool jumps, int& stones, int& pounds) {
    if (jumps) stones = e % 2 == 0 ? kLightJumpsStones : kJumpsStones;
    else stones = e % 10 == 0 ? kLightFlatStones : kFlatStones;
    pounds = (e + kPoundsOffset) % kPoundsCycle;
    if (jumps && stones == kLightJumpsStones && pounds < kLightJumpsPoundsBelow) pounds += kLightJumpsPoundsAdd;
}

void randomWeight(int& stones, int& pounds) {
    stones = 7 + randInt(2);
    pounds = randInt(7);
    if (stones == 7) pounds += 7;
}

// Copies the stream's current line (or none) so that later reads cannot overwrite it.
bool takeLine(textStream& in, std::string& out) {
    const char* line = in.nextLine();
    if (line == nullptr) return false;
    out = line;
    return true;
}

}  // namespace

namespace gc {

jockey* world::newJockey(int number, int jumpsIndex, bool isJumps, int region) {
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    auto* j = new gc::jockey(number, jumpsIndex, isJumps);
    tables->jockeys.push_back(j);
    return j;
}

}  // namespace gc

void jockeyinit(int region) {
    const std::string path = regionDbPath(region, "_jockeys.db");
    textStream in(false);
    if (!in.open(path.c_str(), "rb") && !in.open(path.c_str(), "rb")) {
        KResource::reportIfMissing(path.c_str());
        return;
    }
    gWorld.currentRegion = region;
    gc::regionRecord* tables = gWorld.regionTables(region);
    const int fullQuota = region == gGame.homeRegion ? kHomeQuota : kForeignJockeyQuota;
    int quota = fullQuota;
    int e = 1;
    bool jumps = false;
    int jumpsPlace = 0;

    std::string line;
    bool haveLine = takeLine(in, line);
    while (haveLine && !line.empty()) {
        bool computed = false;
        if (line.compare(0, 2, "_j") == 0) {
            jumps = true;
            quota = fullQuota;
            if (!takeLine(in, line)) databaseFatalRef("Fatal: Can't get valid jockey name. Ref: ", e, path);
            if (line.find("_weights_no") != std::string::npos && !takeLine(in, line))
                databaseFatalRef("Fatal: Can't get valid jockey name. Ref: ", e, path);
            tables->firstJumpsJockey = e;
        } else if (line.find("_weights_no") != std::string::npos) {
            computed = true;
            if (!takeLine(in, line)) databaseFatalRef("Fatal: Can't get valid jockey name. Ref: ", e, path);
        }
        if (quota <= 0) {
            haveLine = takeLine(in, line);
            continue;
        }
        // A name starts with a letter or an apostrophe; anything else here is a broken record.
        if (!startsNameLine(line.c_str()))
            databaseFatalRef("Fatal: Can't get valid jockey name. Ref: ", e, path);

        if (jumps) ++jumpsPlace;
        gc::jockey* j = gWorld.newJockey(e, jumps ? jumpsPlace : 1, jumps, 0);
        char name[kTextLineSize];
        std::strncpy(name, line.c_str(), sizeof name - 1);
        name[sizeof name - 1] = '\0';
        databaseName(name);
        j->setName(name, false);

        int stones = 0;
        int pounds = 0;
        bool nextRead = false;
        if (computed) {
            computedWeight(e, jumps, stones, pounds);
        } else {
            const bool more = takeLine(in, line);
            if (more && isWeightLine(line.c_str())) {
                char weight[kTextLineSize];
                std::strncpy(weight, line.c_str(), sizeof weight - 1);
                weight[sizeof weight - 1] = '\0';
                char token[kTextLineSize];
                textStream::splitToken(token, weight);
                if (!isIntegerText(token)) databaseFatalRef("Fatal: Can't get valid jockey stone. Ref: ", e, path);
                stones = std::atoi(token);
                textStream::splitToken(token, weight);
                if (!isIntegerText(token)) databaseFatalRef("Fatal: Can't get valid jockey lbs. Ref: ", e, path);
                pounds = std::atoi(token);
            } else {
                // No weight line: a random weight, and the line read is the next record.
                randomWeight(stones, pounds);
                nextRead = true;
                haveLine = more;
            }
        }
        if (!j->setWeight(stones, pounds))
            databaseFatalRef("initialiseForeignGameObjects::can't set jockey weight. Ref: ", e, path);
        if (!j->setForeignRideFee(region))
            databaseFatalRef("initialiseForeignGameObjects::can't set jockey nationality. Ref: ", e, path);
        --quota;
        ++e;
        if (!nextRead) haveLine = takeLine(in, line);
    }
}

void loadJockeys() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) jockeyinit(region);
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    gWorld.firstPlayerJockey = home != nullptr ? static_cast<int>(home->jockeys.size()) + 1 : 1;
}
