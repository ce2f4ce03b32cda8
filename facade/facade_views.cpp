// The facade's view operations: each fills its view record through the view's own filler.
#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "facade/views/run_view.h"
#include "facade/views/small_views.h"
#include "facade/views/stable_view.h"
#include "model/programme/race_notes.h"

// Passes each request straight to a filler function and hands its answer back unchanged, so a
// false from the filler reaches the screen as it is. No state is held here and no id, index or
// pointer is checked, so range rules belong in the fillers. The callers own the records: they are
// passed in by reference or pointer and written in place. The note count is the exception, read
// directly from the model's race notes.
bool GameFacade::getHorseView(HorseView& out, int horseId) { return fillHorseView(out, horseId); }
// The answer is a code, not a success flag: -1 means no coat and would pass as true in a plain
// truth test, so compare with -1.
int GameFacade::horseCoatCode(int horseId) { return horseCoatCodeOf(horseId); }
bool GameFacade::getRegionHorseView(HorseView& out, int n, int region) { return fillRegionHorseView(out, n, region); }
// Here the record comes last and the player first, unlike the neighbouring calls.
bool GameFacade::getPlayerListHorseView(int player, int n, HorseView& out) { return fillPlayerListHorseView(player, n, out); }
bool GameFacade::getDatabaseHorseView(HorseView& out, int n) { return fillDatabaseHorseView(out, n); }
bool GameFacade::getDatabaseHorseViewFull(DatabaseHorseView& out, int n) { return fillDatabaseHorseViewFull(out, n); }
bool GameFacade::getTransferHorseView(HorseView& out, int n) { return fillTransferHorseView(out, n); }
bool GameFacade::getLegendView(HorseView& out, int n) { return fillLegendView(out, n); }
// The three ints go course, layout type, region; swapping two of them still compiles and asks for
// another course.
bool GameFacade::getCourseView(RacecourseView& out, int courseId, int layoutType, int region) { return fillCourseView(out, courseId, layoutType, region); }
bool GameFacade::getStableView(StableView& out, int stableId) { return fillStableView(out, stableId); }
bool GameFacade::getTrainerView(TrainerView& out, int trainerId) { return fillTrainerView(out, trainerId); }
bool GameFacade::getJockeyView(JockeyView& out, int jockeyId) { return fillJockeyView(out, jockeyId); }
bool GameFacade::getPlayerJockeyView(JockeyView& out, int player) { return fillPlayerJockeyView(out, player); }
// Both records are pointers and go on untested, so what a null one means is settled in the filler.
bool GameFacade::getPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player) { return fillPlayerView(trainerOut, jockeyOut, player); }
bool GameFacade::getOwnerView(OwnerView& out, int ownerId) { return fillOwnerView(out, ownerId); }
bool GameFacade::getRaceInfoView(RaceInfoView& out, int raceRef) { return fillRaceInfoView(out, raceRef); }
bool GameFacade::getRaceSummary(RaceSummaryView& out, int raceRef) { return fillRaceSummaryView(out, raceRef); }
bool GameFacade::getRaceResultNote(RaceNoteView& out, int n) { return fillRaceNoteView(out, n); }
// Upper bound for getRaceResultNote, which counts from 1: with 3 notes, n runs 1, 2, 3, and a
// count of 0 leaves nothing to ask for.
int GameFacade::raceNoteCount() { return gRaceNotes.size(); }
bool GameFacade::getHorseRunView(RunView& out, int horseId, int k) { return fillHorseRunView(out, horseId, k); }
bool GameFacade::getJockeyRunView(RunView& out, int jockeyId, int k) { return fillJockeyRunView(out, jockeyId, k); }
bool GameFacade::getTrainerRunView(RunView& out, int trainerId, int k) { return fillTrainerRunView(out, trainerId, k); }
bool GameFacade::getOwnerRunView(RunView& out, int ownerId, int k) { return fillOwnerRunView(out, ownerId, k); }
bool GameFacade::getTrainerMilestone(MilestoneView& out, int trainerId, int n) { return fillTrainerMilestone(out, trainerId, n); }
bool GameFacade::getJockeyMilestone(MilestoneView& out, int jockeyId, int n) { return fillJockeyMilestone(out, jockeyId, n); }
bool GameFacade::getTrainerLetter(LetterView& out, int trainerId, int n) { return fillTrainerLetter(out, trainerId, n); }
bool GameFacade::getJockeyLetter(LetterView& out, int jockeyId, int n) { return fillJockeyLetter(out, jockeyId, n); }
bool GameFacade::getStudView(StudView& out, int studId) { return fillStudView(out, studId); }
bool GameFacade::getTipsterView(TipsterView& out, int n) { return fillTipsterView(out, n); }
