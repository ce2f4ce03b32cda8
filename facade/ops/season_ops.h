// The facade's season champions, table places and season-end questions.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::topJockeyId, topTrainerId, topOwnerId, topStayerId, topHorseId,
//   topHorsesByAge, topJumpersByStage, jockeyTablePlace, ownerTablePlace, trainerTablePlace,
//   seasonYear, isSeasonOver, isLastSeasonDayTomorrow, jumpsSeasonCount.
// Codes are 0 flat and 1 jumps; people come back as region-qualified ids.
#pragma once

namespace facadeops {

constexpr int kJumpStageChampions = 7;

int topJockeyId(int code, bool refresh);
int topTrainerId(int code, bool refresh);
int topOwnerId(int code, bool refresh);
int topStayerId(bool refresh);
int topHorseId(bool refresh);
void topHorsesByAge(int* twoYearOld, int* threeYearOld, int* older);
void topJumpersByStage(int out[kJumpStageChampions]);
int jockeyTablePlace(int code, int jockey);
int ownerTablePlace(int code, int owner);
int trainerTablePlace(int code, int trainer);
int seasonYear();
bool isSeasonOver();
bool isLastSeasonDayTomorrow();
int jumpsSeasonCount();

}  // namespace facadeops
