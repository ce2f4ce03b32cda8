// What the bookmaker and the tipsters ask of the world around them: a few horse figures, the
// player's trainer, a race's layout, the state of today's races and the market news. The game
// installs its own answers; the built-in ones read the model directly.
#pragma once

namespace gc {

class horse;
class race;
class racecourse;
class trainer;

class bookmakerServices {
public:
    virtual ~bookmakerServices() = default;

    // ---- horse figures ----
    // How the horse's record suits the class of the race: 1..10, 10 = nothing in its favour.
    virtual int classRecordScore(const gc::horse& h, int raceType, int featureRef, int code) const;
    // True for a horse of a player's trainer or of a player's owner.
    virtual bool isPlayerHorse(const gc::horse& h) const;
    // The horse's fitness value, 0..800 (the condition figure beside the fitness byte).
    virtual int fitnessValue(const gc::horse& h) const;
    // The horse's ability as the tipsters judge it, without race-day conditions.
    virtual int currentAbility(const gc::horse& h) const;

    // ---- the world ----
    // The trainer of player n (1-based); none when the world has no such player.
    virtual gc::trainer* playerTrainer(int player) const;
    // The layout a race of the entries window is run on (window day daysAhead, 1 = today);
    // none when the window does not know the meeting.
    virtual gc::racecourse* raceLayout(const gc::race& r, int daysAhead, int meeting) const;
    // True when today's race of that meeting has been run already.
    virtual bool isRaceRun(int day, int meeting, int raceNumber) const;
    // The race's market has moved: the newspaper's market news for it (a race of the entries
    // window, found by its record).
    virtual void marketNews(const gc::race& r, int day, int meeting, int raceNumber) const;
};

// The services in force: the ones installed with setBookmakerServices, else the built-in ones.
const bookmakerServices& bookmakerWorld();
// Installs the game's services (kept, not owned); null restores the built-in ones.
void setBookmakerServices(const bookmakerServices* services);

}  // namespace gc
