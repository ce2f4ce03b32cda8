// The race introduction: distance, field, name, course, going, the favourite and the weather.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commentary/commentary.h"
#include "commentary/commentary_text.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"

using commentarytext::draw;
using commentarytext::drawOdd;

namespace {

// A price held as a float widens to a double slightly off its decimal value: 1.2 becomes about
// 1.20000005, which would miss a limit of exactly 1.2.
constexpr double kPriceMargin = 1e-4;

const char* orEmpty(const char* text) { return text != nullptr ? text : ""; }

// Checks the table and the entry for null but not the index, so the caller must have kept runner
// within the table first.
const char* runnerText(const char* const* table, int runner) {
    return table != nullptr ? orEmpty(table[runner]) : "";
}

// The texts open with a space and carry no full stop, because the wind text may follow and the
// caller closes the sentence.
const char* weatherText(int code) {
    switch (code) {
    case 1: return " The forecast is for patchy light rain";
    case 2: return " It is raining heavily";
    case 3: return " We currently have heavy rain and possible storms";
    case 4: return " The forecast today is for foggy conditions";
    case 6: return " The forecast today is for clear skies";
    case 0:
    case 5: return " The sky is currently overcast";
    default: return "";
    }
}

// Tested from the strongest down, so 9 and over is strong, 7 and 8 blustery, 4 to 6 light, and 3
// or less adds nothing.
const char* windText(int strength) {
    if (strength >= 9) return " with strong winds";
    if (strength > 6) return " with blustery conditions";
    if (strength > 3) return " with light winds";
    return "";
}

}  // namespace

// Builds the introduction in the phrase buffer and queues it as one sentence. A big race is
// announced through events 76 to 78 instead, before the race record is needed.
void cCommentary::introduceRace(int withWeather) {
    if (bigRace >= 1 && bigRace <= 3) {
        sayEvent(75 + bigRace, true, 0, 0);
        return;
    }
    if (race == nullptr) return;

    char* out = phrase.data();
    const std::size_t size = phrase.size();
    const char* raceName = orEmpty(GameFacade::placeName(&race->runners));
    const char* courseName = courseView != nullptr ? courseView->name : "";
    // The cast drops the fraction: 6.5 furlongs is read as 6, or as 1300 meters at 200 to the
    // furlong.
    const int distance = metric ? static_cast<int>(race->distance * 200.0f) : static_cast<int>(race->distance);
    const char* going = goingText.c_str();
    // The second wording, which names the course, is used for an odd draw and whenever the weather
    // is to follow.
    if (!drawOdd() && withWeather != 1) {
        std::snprintf(out, size,
                      metric ? " Here we have a %i meters race. %i line up for the %s. The going is %s."
                             : " Here we have a %i furlong race. %i line up for the %s. The going is %s.",
                      distance, race->runners, raceName, going);
    } else {
        std::snprintf(out, size,
                      metric ? " This is the %i meters %s at %s. %i run and the going is %s."
                             : " This is the %i furlongs %s at %s. %i run and the going is %s.",
                      distance, raceName, courseName, race->runners, going);
    }

    // Writes at the current end of the text and stops once the buffer is full, so a long
    // introduction is cut short.
    auto append = [&](const char* format, auto... args) {
        const std::size_t used = std::strlen(out);
        if (used + 1 < size) std::snprintf(out + used, size - used, format, args...);
    };

    if (favourite > 0 && favourite < kCommentaryRunners) {
        const auto f = static_cast<std::size_t>(favourite);
        const int racingCode = courseView != nullptr && courseView->obstacleKind != 0 ? 1 : 0;
        const int group = GameFacade::bestGroupWin(race->horseId[f], racingCode);
        // Prices are quoted to hundredths: the margin keeps 1.2 hot in a field of 10.
        const bool hot = race->runners * 0.07 + 0.5 + kPriceMargin >= static_cast<double>(race->priceValue[f]);
        const char* horse = runnerText(horseNames, favourite);
        const char* trainer = runnerText(trainerNames, favourite);
        const char* jockey = runnerText(jockeyNames, favourite);
        if (group > 0) {
            append(hot ? " The hot favorite is the group %i winner %s trained by %s and ridden by %s."
                       : " The favorite is the group %i winner %s trained by %s and ridden by %s.",
                   group, horse, trainer, jockey);
        } else {
            // The trainer comes before the horse here, so the arguments are in a different order
            // from the branch above.
            append(hot ? " The hot favorite is the %s trained %s ridden by %s."
                       : " The favorite is the %s trained %s ridden by %s.",
                   trainer, horse, jockey);
        }
    }

    if (meeting != nullptr && withWeather == 1) {
        append("%s", weatherText(meeting->weatherCode));
        append("%s", windText(meeting->weatherBytes[0]));
        append("%s", ".");
    }
    queueText(out, 2, 0);
}
