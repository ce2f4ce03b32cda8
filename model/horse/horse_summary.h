// gc::horseSummary: the short record that replaces a horse that has left racing.
#pragma once

#include <cstdint>
#include <memory>

#include "model/life_form/life_form.h"

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class horseSlot;
class legendData;
class trainer;
class owner;

class horseSummary : public lifeForm {
public:
    static constexpr int kBlockBytes = 96;   // the block from sex to marked

    horseSummary();
    ~horseSummary() override;
    horseSummary(const horseSummary& other);
    horseSummary& operator=(const horseSummary& other);

    // Fills the summary from a horse; a non-zero newId replaces the id.
    void fromHorse(const horse& h, int newId);

    void write(binaryWriter& out) const;
    // Replaces the summary; a short or bad record answers false and leaves it unchanged.
    bool read(binaryReader& in);
    int savedSize() const;

    int tripOf(int k) const;
    const char* formFigures(bool jumps) const;
    const char* sexText() const;
    const char* characterText() const;
    bool isMale() const { return sex >= 1 && sex <= 3; }
    horseSlot* dam() const;
    horseSlot* sire() const;
    const char* damName() const;
    const char* sireName() const;
    void pedigreeEstimate(int& trip, int& band, int& mark, int kind) const;

    // Fields after the lifeForm part, in order.
    std::unique_ptr<gc::legendData> legendData;
    uint8_t sex = 0;
    gc::trainer* trainer = nullptr;   // last trainer; not owned
    gc::owner* owner = nullptr;       // last owner; not owned
    int32_t reserved = 0;
    int32_t rating[3] = {};
    int32_t prizeMoney[2] = {};
    int32_t wins[2] = {};
    int32_t runs[2] = {};
    char flatForm[9] = {};
    char jumpsForm[9] = {};
    uint8_t characterCode = 0;
    uint8_t prefDist[3] = {};         // quarter furlongs
    uint8_t prefGoing = 0;
    uint8_t tier = 0;
    int32_t damId = 0;
    int32_t sireId = 0;
    uint8_t meanWinDistanceQ[2] = {}; // 4 x the mean winning distance; 0 none
    int32_t foalCount = 0;
    uint8_t marked = 0;

private:
    void writeBlock(binaryWriter& out) const;
    void readBlock(binaryReader& in);
};

}  // namespace gc
