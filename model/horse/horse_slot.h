// gc::horseSlot: the world's handle of one horse: a state byte and the horse or its summary.
#pragma once

#include <cstdint>
#include <memory>

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class horseSummary;
class lifeForm;
class trainer;
class owner;

// Slot states.
constexpr int kSlotEmpty = 0;
constexpr int kSlotYoung = 1;       // a horse under two years
constexpr int kSlotRacing = 2;
constexpr int kSlotBreeding = 3;
constexpr int kSlotRacingApart = 4; // racing age, marked apart by the world
constexpr int kSlotArchived = 5;
constexpr int kSlotRetired = 6;
constexpr int kSlotEnded = 7;       // old age or a race
constexpr int kSlotLastState = 7;

class horseSlot {
public:
    horseSlot();
    ~horseSlot();
    horseSlot(const horseSlot&) = delete;
    horseSlot& operator=(const horseSlot&) = delete;

    static bool holdsHorseState(int s) { return s >= kSlotYoung && s <= kSlotRacingApart; }
    static bool holdsSummaryState(int s) { return s >= kSlotArchived && s <= kSlotLastState; }

    void init();
    // The slot owns its object, so copying moves the other slot's state and object here.
    void copy(horseSlot& other);
    // Takes ownership of a horse (states 1..4) or a summary (states 5..7).
    void setHorse(std::unique_ptr<horse> h, int newState);
    void setSummary(std::unique_ptr<horseSummary> s, int newState);

    gc::horse* horse() const { return horse_; }
    gc::horseSummary* summary() const { return summary_; }
    lifeForm* object() const { return object_.get(); }
    bool holdsHorse() const { return holdsHorseState(state) && horse() != nullptr; }
    // Counts every time any slot takes a horse object: a list of the slots holding horses made
    // at one count still holds every such slot while the count stays.
    static std::uint64_t horsesTaken();

    int age() const;
    int ageInYear(int year) const;
    const char* name() const;
    int region() const;
    int id() const;
    gc::trainer* trainer() const;
    gc::owner* owner() const;
    int sex() const;
    int rating(int k) const;
    int prizeMoney(int c) const;
    int wins(int c) const;
    int runs(int c) const;
    int prizeTotal() const;
    int characterCode() const;
    int prefGoing() const;
    int marked() const;
    bool isFemale() const;
    int damId() const;
    int sireId() const;
    int bestTrip(int k) const;
    horseSlot* dam() const;
    horseSlot* sire() const;
    float meanWinDistance(int c) const;
    float meanWinDistanceOrParents(int c) const;
    int bigWinCount() const;
    int bestGroupWin(int c) const;
    int groupRecord(int& runs, int& places, int& wins, int level, int c, bool cumulative) const;
    int classRecord(int& runs, int& places, int& wins, int raceClass, int c, bool cumulative) const;

    int refreshState();
    // The yard's tests of a slot, after a refresh: a horse in training (2, 4), a foal (1).
    bool isInTrainingState();
    bool isFoal();
    // States 1..4 only: the horse becomes a summary in newState. With deleteHorse the horse is
    // freed; otherwise it moves to kept (the caller keeps it, e.g. on a transfer list).
    bool archive(int newState, bool deleteHorse, std::unique_ptr<gc::horse>* kept = nullptr);
    bool release();
    int countFoal() const;
    bool setName(const char* text);

    // Saved forms. The readers answer false on a short or bad record and leave the slot as
    // it was.
    bool readHorse(binaryReader& in);
    bool read(binaryReader& in);
    bool readSummaryOnly(binaryReader& in);
    void writeHorse(binaryWriter& out) const;
    void write(binaryWriter& out) const;
    void writeSummaryOnly(binaryWriter& out) const;

    uint8_t state = kSlotEmpty;

private:
    int writtenState() const;
    // Takes the object and notes what it is, so that the lookups need no cast.
    void hold(std::unique_ptr<lifeForm> o);

    std::unique_ptr<lifeForm> object_;
    gc::horse* horse_ = nullptr;
    gc::horseSummary* summary_ = nullptr;
};

}  // namespace gc
