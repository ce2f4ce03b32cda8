// The commentator's phrase builder: one event of the race (a code, a subject runner and a value)
// worded as an English sentence, varied by chance, and queued for speech.
#include <cstdio>

#include "commentary/commentary.h"
#include "commentary/commentary_text.h"

using namespace commentarytext;

namespace {

// The last event that passed the repeat guard, kept across races.
struct LastEvent {
    // Zero doubles as "nothing yet" here: runner 0 means an event without a subject, and the
    // same-runner guard in sayEvent skips it, so a fresh record blocks no first remark about a
    // runner.
    int code = 0;
    int runner = 0;
    int value = 0;
};
// One record at file scope, shared by every cCommentary object rather than held per object.
// sayEvent reads it in its two guards and writes it once both have let an event through.
LastEvent gLastEvent;
// The subject of the last going-well remark (code 42).
int gLastGoingWell = 0;

// Ordinals in slots of eight characters, the spellings as the commentator speaks them.
constexpr char kOrdinals[10][8] = {"first", "second", "third", "fouth", "fifth", "sixth", "seventh", "eighth", "nineth", "tenth"};

using Three = const char* const[3];
using Five = const char* const[5];

// before + n + after.
void appendWithNumber(cCommentary& c, const char* before, int n, const char* after) {
    // No blanks are added between the three parts, so the texts passed in carry their own, as in "
    // is niggled into a " + 3 + " length lead.".
    append(c, before);
    appendNumber(c, n);
    append(c, after);
}

// " by a length." for a lead of one, " by " + lead + "." for more, "." for none.
void appendLeadBy(cCommentary& c, int lead) {
    // Each branch closes the sentence, so the text appended before this call must not end in a
    // full stop.
    if (lead == 0) {
        append(c, ".");
    } else if (lead == 1) {
        append(c, " by a length.");
    } else {
        appendWithNumber(c, " by ", lead, ".");
    }
}

// Code 52, the leader: worded by the size of its lead, its riding and whether it is new there.
// A wording that calls it new notes it as first, so that it is not called new twice.
void leaderRemark(cCommentary& c, int r, int lead, int pick3, int pick5) {
    // The bar for a big lead moves with the distance. A lead of 4 is very big in a shorter race
    // and not yet big in a long one, where 5 is big and 6 very big.
    const bool longer = longRace(c);
    const bool big = lead >= (longer ? 5 : 3);
    const bool veryBig = lead >= (longer ? 6 : 4);
    const int e = effort(c, r);
    // Taken as a reference, so that setting it to 1 further down changes the stored position
    // itself. The index is not checked here; sayEvent turns away an invalid runner before it
    // calls.
    std::uint8_t& previous = c.previousPosition[static_cast<std::size_t>(r)];
    // A stored position of 0 or 1 does not count as new; the runner must have been noted as second
    // or worse.
    const bool isNew = previous >= 2;
    append(c, horseName(c, r));
    // Size of lead is tested before riding and newness. A runner that takes a big lead is
    // therefore not called new and its stored position stays as it was, so a later remark with a
    // smaller lead can still call it new.
    if (big && e <= 1) {
        static Three k = {" is clear and pulls hard.", " is being held onto in a clear lead.", " is hard held in a clear lead."};
        append(c, k[pick3]);
    } else if (big) {
        // Reached with an effort of 2 or more, since the restrained runners with a big lead were
        // taken by the branch above.
        static Three very = {" is well clear.", " leads and is a long way clear.", " is clear easily."};
        static Three clear = {" is the clear leader.", " leads and is clear.", " leads the way easily."};
        append(c, veryBig ? very[pick3] : clear[pick3]);
    } else if (e <= 1) {
        static Three k = {" leads under restraint.", " is being held onto in the lead.", " is leading the way under a hard hold."};
        append(c, k[pick3]);
    } else if (e >= 3) {
        // Past the big-lead branches the lead is at most 4 in a long race and 2 in a shorter one,
        // so the numbers spoken from here on are small. The random draw comes after the lead test
        // and is skipped for leads of 0 and 1.
        if (lead >= 2 && drawOdd()) {
            if (isNew) {
                // Set before the wording is chosen, because the three texts that follow all
                // present the runner as having just gone to the front.
                previous = 1;
                if (pick3 == 0) appendWithNumber(c, " is pushed ", lead, " lengths into the lead.");
                else if (pick3 == 1) appendWithNumber(c, " is niggled into a ", lead, " length lead.");
                else append(c, " is ridden into a clear lead.");
            } else if (pick3 == 0) {
                appendWithNumber(c, " is pushed along and leads by ", lead, " lengths.");
            } else if (pick3 == 1) {
                appendWithNumber(c, " leads by ", lead, " lengths and is niggled along.");
            } else {
                appendWithNumber(c, " is ridden in the lead by ", lead, "");
            }
        } else if (lead >= 2 && drawOdd()) {
            // A second, separate draw, made when the first one failed. If this fails as well, a
            // lead of 2 or more falls through to the new-leader texts or to the numbered texts at
            // the end of the chain.
            if (pick3 == 0) appendWithNumber(c, " is pushed along in the lead by ", lead, " lengths.");
            else if (pick3 == 1 && lead == 2) append(c, " leads by a couple and is niggled along.");
            else if (pick3 == 1) appendWithNumber(c, " leads by ", lead, " lengths and is niggled along.");
            else if (lead == 2) append(c, " is ridden in the lead by a couple of lenths.");
            else appendWithNumber(c, " is ridden along and leads by ", lead, " lengths.");
        } else if (isNew) {
            // Leads of 0 and 1 arrive here directly, larger ones after two failed draws. The size
            // of the lead is left out, so one set of texts serves them all.
            previous = 1;
            static Three k = {" is pushed along into the lead.", " is niggled along into a lead.", " is ridden into the lead."};
            append(c, k[pick3]);
        } else if (lead == 1) {
            static Three k = {" is pushed along in the lead by a length.", " leads and is niggled along by a length.",
                              " is ridden in the lead by a length."};
            append(c, k[pick3]);
        } else if (lead == 0) {
            static Three k = {" is pushed along in the lead.", " leads and is niggled along.", " is ridden in the lead."};
            append(c, k[pick3]);
        } else {
            static Three k = {" is pushed along in the lead by ", " leads by ", " is ridden in the lead by "};
            appendWithNumber(c, k[pick3], lead, "");
        }
    } else if (isNew) {
        // This branch and the one below are for an effort of exactly 2, the middle band between
        // held back and pushed along.
        previous = 1;
        static Three k = {" is the new leader", " goes into the lead", " now leads"};
        append(c, k[pick3]);
        // The texts above are left open, so this must close them. A level lead gets a plain full
        // stop; otherwise one result of draw(3) leaves the margin out and the other two speak it
        // through appendLeadBy.
        if (lead == 0 || draw(3) == 0) append(c, ".");
        else appendLeadBy(c, lead);
    } else {
        static Five k = {" is the leader", " leads", " leads the way", " is in front", " heads the pack"};
        append(c, k[pick5]);
        appendLeadBy(c, lead);
    }
}

}  // namespace

// Returns the caller's own buffer, so that the call can stand directly as a text argument. The
// result lives just as long as that buffer does, and a second call with the same buffer overwrites
// it.
char* cCommentary::numberText(char* buffer, int n) {
    // The buffer holds at least 12 characters: the longest 32-bit number with its sign and end.
    std::snprintf(buffer, 12, "%d", n);
    // snprintf has ended the text with a terminator, so the buffer can be read as a C string
    // straight away.
    return buffer;
}

// Positions count from 1 and the table from 0. Outside 1 to 10 the result is an empty text, not
// null, so it can be appended as it is; the callers in sayEvent still test the range first, to
// avoid a sentence such as " in  position.".
const char* cCommentary::ordinalText(int n) {
    if (n < 1 || n > 10) return "";
    // The pointer leads into a constant table and must not be freed. A slot holds seven letters
    // and the terminator, which "seventh" fills exactly; a longer spelling would not compile until
    // the slots are widened.
    return kOrdinals[n - 1];
}

// Closes an open sentence with the distance to the leader, given in half lengths. Each path ends
// in a full stop, so callers pass texts without one.
void cCommentary::offThePaceTail(int halfLengths) {
    // A distance of zero has nothing to tell, and one result of draw(3) leaves the distance out
    // for variety. The zero test comes first, so no draw is used up then.
    if (halfLengths == 0 || draw(3) == 0) {
        append(*this, ".");
        return;
    }
    // Turns half lengths into whole ones, rounding up: 1 and 2 give 1, 3 and 4 give 2, 17 and 18
    // give 9. From 19 on the result is 10 or more, which is worded as a long way instead of a
    // number.
    const int h = (halfLengths + 1) / 2;
    if (h <= 1) {
        append(*this, " about a length off the pace.");
    } else if (h == 2) {
        append(*this, " a couple of lengths off the pace.");
    } else if (h <= 9) {
        append(*this, " about ");
        appendNumber(*this, h);
        append(*this, " lengths off the pace.");
    } else {
        append(*this, " a long way off the pace.");
    }
}

// Words one event and queues it. False means the event was turned away, because the race is
// finished or a guard held it back. True means it was accepted, which is no promise of speech:
// several codes return true without queueing when their subject or value does not suit.
bool cCommentary::sayEvent(int code, bool force, int runner, int value) {
    if (finished != 0) return false;
    // Both picks are drawn up front and shared by the cases, which use them as table indexes. They
    // come before the guards, so an event that is turned away still uses two draws; moving them
    // would change the run of random numbers that later remarks get.
    const int pick3 = draw(3);
    const int pick5 = draw(5);
    // An exact repeat of code, runner and value is dropped even when force is set.
    if (code == gLastEvent.code && runner == gLastEvent.runner && value == gLastEvent.value) return false;
    // Keeps two remarks in a row from being about the same runner. After (33, 5, 2), an unforced
    // (58, 5, 2) is dropped and a forced one passes. A dropped event does not replace the record,
    // so runner 5 stays blocked until an event for another runner, or for none, gets through.
    if (runner != 0 && runner == gLastEvent.runner && !force) return false;
    // Noted before the wording is chosen, so an event that turns out to have nothing to say still
    // counts as the last one for both guards.
    gLastEvent = {code, runner, value};

    const int leader = leaderOf(*this);
    const int second = runnerAt(*this, 2);
    // The gap between first and second in whole lengths, rounded to the nearest by adding half a
    // unit before dividing. With 10 units to a length, a gap of 14 gives 1 and a gap of 15 gives
    // 2. It belongs to the leader, whichever runner the event names.
    const int lead = (gapBetween(*this, leader, second) + lengthUnits(*this) / 2) / lengthUnits(*this);
    // Decides whether runner may be used to look up a name or to index the per-runner arrays. The
    // cases that do so test it first through needsSubject.
    const bool hasSubject = validRunner(runner);
    const char* name = hasSubject ? horseName(*this, runner) : "";
    const float F = furlongs(*this);
    const int N = raceRunnerCount(*this);
    const bool easy = goingEasily(*this, runner);
    // Counts from the runners still running and needs more than eight of them. With 12 running the
    // bound is 12 - 4 = 8, so positions 9 to 12 qualify.
    const bool inRearThird = runnersRunning > 8 && value > runnersRunning - runnersRunning / 3;
    // Counts from N and includes the bound itself, unlike the test above. With N = 12, position 8
    // is already in, and there is no minimum size of field.
    const bool inBackThird = value >= N - N / 3;
    const bool isFavourite = hasSubject && runner == favourite;
    // Half lengths between the leader and the runner in position value.
    const int H = gapBetween(*this, leader, runnerAt(*this, value)) / halfLengthUnits(*this);

    // The cases build their sentence by appending, so the phrase has to start empty. Since the
    // guards have returned by now, an event they drop leaves the previous text alone.
    clearPhrase(*this);
    // Queues the finished phrase and returns true, so that a case can end in a single return
    // statement. It must come last, after the whole sentence has been appended.
    const auto say = [this](int kind, int priority) {
        queuePhrase(*this, kind, priority);
        return true;
    };
    // Starts a sentence with the runner's name. The texts given to it begin with a blank or with
    // the bracket that closes around the name.
    const auto subject = [&](const char* text) {
        append(*this, name);
        append(*this, text);
    };
    // Codes that name their subject say nothing without one.
    const auto needsSubject = [&] { return !hasSubject; };

    switch (code) {
    // ---- start and off ----
    case 1: {
        // The repeated line is a weight: the first text comes up for two of the five picks. The
        // next case does the same with three of five.
        static const char* const k[5] = {"They're under starter's orders and the field is ready to go.",
                                         "They're under starter's orders and the field is ready to go.", "All in.",
                                         "They are ready.", "Under orders."};
        append(*this, k[pick5]);
        return say(kPlain, kDroppable);
    }
    case 2: {
        static const char* const k[5] = {"And they're racing.", "And they're racing.", "And they're racing.",
                                         "They're off.", "And they're off."};
        append(*this, k[pick5]);
        return say(kExcited, kDroppable);
    }
    // ---- falls and runners leaving the race ----
    case 3: {
        static Three k = {" have gone!", " have fallen!", " horses departed there!"};
        // Here value is the number of runners that went, spoken as a figure, so no subject is
        // needed.
        appendNumber(*this, value);
        append(*this, k[pick3]);
        return say(kExcited, kKept);
    }
    case 4: {
        // Returns true with nothing queued. Without this test the sentence would start with an
        // empty name.
        if (needsSubject()) return true;
        static Three k = {" has fallen!", " has gone there!", " has gone!"};
        subject(k[pick3]);
        return say(kExcited, kKept);
    }
    case 5: {
        // Names nobody, so the event may come without a runner; the caller vouches that it was the
        // favourite.
        static Three k = {"The favorite has fallen!", "The favorite has gone!", "The favorite is down!"};
        append(*this, k[pick3]);
        return say(kExcited, kKept);
    }
    case 6: {
        if (needsSubject()) return true;
        const char* jockey = jockeyName(*this, runner);
        // For the favourite, each of the three wordings also tells that it is out, so no second
        // event is needed to say so.
        if (!isFavourite) {
            if (pick3 == 0) {
                appendAll(*this, name, " has unseated ", jockey, "!");
            } else if (pick3 == 1) {
                appendAll(*this, jockey, " has been unseated by ", name, "!");
            } else {
                appendAll(*this, jockey, " has been unseated! ", name, " is gone!");
            }
        } else if (pick3 == 0) {
            appendAll(*this, "The favorite is out! ", name, " has unseated ", jockey, "!");
        } else if (pick3 == 1) {
            appendAll(*this, name, " has unseated ", jockey, "! The favorite is gone!");
        } else {
            appendAll(*this, " The favorite (", name, ") has unseated ", jockey, "!");
        }
        return say(kExcited, kKept);
    }
    case 17: {
        if (needsSubject()) return true;
        static Three fav = {" has been pulled up! The favorite is out!", " is pulled up. That is the favorite out!",
                            " looks like being pulled up. The favorite is out of the race!"};
        static Three other = {" has been pulled up!", " is pulled up.!", " is pulled up out the back!"};
        subject(isFavourite ? fav[pick3] : other[pick3]);
        return say(kExcited, kKept);
    }
    // ---- jumping ----
    case 7:
    case 8: {
        // Code 8 speaks of the favourite by that word and can do without a runner; code 7 has to
        // have a name. Both share the ending below, for which value is the position in the field.
        if (code == 7 && needsSubject()) return true;
        static Three runnerText = {" hit that", " makes a mistake", " blundered"};
        static Three favText = {"The favorite hit that", "The favorite makes a mistake", "The favorite blundered"};
        if (code == 7) {
            subject(runnerText[pick3]);
        } else {
            append(*this, favText[pick3]);
        }
        // The texts above are left open for this ending. A runner in the rear third gets its place
        // mentioned for two of three draws; otherwise the exclamation mark closes the sentence.
        if (inRearThird && draw(3) != 0) {
            const bool outTheBack = draw(2) == 1;
            append(*this, outTheBack ? " and is out the back!" : (code == 7 ? " back in the rear!" : " towards the rear!"));
        } else {
            append(*this, "!");
        }
        return say(kExcited, kDroppable);
    }
    case 9: {
        static Three again = {"Another good jump by the leader.", "The leader was good again.", "The leaderjumps well again."};
        static Three plain = {"The leader jumped well.", "The leader was good there.", "A good jump by the leader."};
        static Three named = {" leads and jumped well.", " leads and took that one well.",
                              " is the leader and put in a good jump."};
        // The leader comes from the current positions, not from the runner argument. "Again" needs
        // the same leader as in the previous remark of this code, and the test against 0 keeps two
        // remarks without a leader from matching each other.
        if (leader != 0 && leader == lastGoodJumper) {
            append(*this, again[pick3]);
        } else if (draw(3) != 0 || leader == 0) {
            // Also the way out when there is no leader, so that the named texts below are reached
            // with a real runner.
            append(*this, plain[pick3]);
        } else {
            append(*this, horseName(*this, leader));
            append(*this, named[pick3]);
        }
        // Noted after the choice above; set earlier, it would make the leader match itself and be
        // praised as good "again" at its first jump.
        lastGoodJumper = leader;
        return say(kExcited, kDroppable);
    }
    case 10: {
        static Three k = {"The leader was clear there.", "The leader jumps clear.", "The leader is clear over that obstacle."};
        append(*this, k[pick3]);
        return say(kExcited, kDroppable);
    }
    case 22: {
        static Three k = {"The favorite jumps slowly.", "A slow jump by the favorite.", "The favorites jump was hesitant."};
        append(*this, k[pick3]);
        return say(kPlain, kDroppable);
    }
    case 12:
    case 13:
    case 14:
    case 15: {
        // [code - 12][obstacle - 1][pick3]
        static const char* const k[4][3][3] = {
            {{"This is the first fence.", "The field approach the first fence.", "Coming to the first."},
             {"Approaching the second fence.", "coming to the second fence.", "This is the second fence."},
             {"Running to the third fence.", "This is the third fence.", "Approaching the third."}},
            {{"This is the first hurdle.", "The field approach the first hurdle.", "Coming to the first."},
             {"Approaching the second hurdle.", "coming to the second hurdle.", "This is the second hurdle."},
             {"Running to the third hurdle.", "This is the third hurdle.", "Approaching the third."}},
            {{"Coming to the last!", "Approaching the final fence!", "This is the last fence!"},
             {"Approaching the second last fence.", "coming to the second last fence.", "This is the second last fence."},
             {"Running to the third last fence.", "This is the third last fence.", "Approaching three from home."}},
            {{"Coming to the last!", "Approaching the final hurdle!", "This is the last hurdle!"},
             {"Approaching the second last hurdle.", "coming to the second last hurdle.", "This is the second last hurdle."},
             {"Running to the third last hurdle.", "This is the third last hurdle.", "Approaching three from home."}}};
        // Must stand before the table lookup, which has three rows per code. For codes 12 and 13
        // value counts from the start, for 14 and 15 back from the finish: code 14 with value 2
        // and pick3 0 gives "Approaching the second last fence.".
        if (value < 1 || value > 3) return true;
        append(*this, k[code - 12][value - 1][pick3]);
        // Queued as kept, unlike the general "next obstacle" remark of code 16, which may be
        // dropped.
        return say(kPlain, kKept);
    }
    case 16: {
        static Three k = {"Coming to the next.", "Approaching the next.", "Running to the next obstacle."};
        append(*this, k[pick3]);
        return say(kPlain, kDroppable);
    }
    // ---- the favourite ----
    case 18: {
        static Three clear = {"And the favorite is clear as they turn for home.",
                              "The favorite has a clear lead as they head for home.",
                              "The favorite is well in front as the turn the corner for home."};
        static Three close = {"And the favorite is in front as they turn for home.", "The favorite leads as they head for home.",
                              "The favorite is leading as the turn the corner for home."};
        // A lead of 2 is clear in a shorter race but close in a long one, which asks for 3. The
        // lead is that of the first runner over the second, so the wording holds if the event is
        // sent while the favourite is in front.
        append(*this, lead > (longRace(*this) ? 2 : 1) ? clear[pick3] : close[pick3]);
        return say(kExcited, kDroppable);
    }
    case 19:
        // Two of the three picks give the midfield wording.
        append(*this, pick3 == 2 ? "The favorite races mid pack." : "The favorite is racing in midfield.");
        return say(kPlain, kDroppable);
    case 20: {
        static Three k = {"The favorite has a lot to do.", "The favorite has plenty to do at this stage.",
                          "The jockey on the favorite is leaving himself plenty to do."};
        append(*this, k[pick3]);
        return say(kPlain, kDroppable);
    }
    case 21: {
        static Three k = {"The favorite is boxed in.", "The favorite needs to find some space.", "The favorite has nowhere to go."};
        append(*this, k[pick3]);
        return say(kPlain, kDroppable);
    }
    case 23: {
        static Three plain = {"The favorite appears to be going well.", "The favorite is going well.",
                              "The favorite looks to be travelling well."};
        static Three named = {") goes well.", ") goes nicely.", ") goes ok."};
        // The named texts begin with the bracket that closes around the name, so they work only
        // after the opening "The favorite (" below. Without a known favourite the plain texts are
        // used.
        if (draw(3) != 0 || favourite == 0) {
            append(*this, plain[pick3]);
        } else {
            append(*this, "The favorite (");
            // The runner of the event goes first; the stored favourite stands in when the event
            // came without one.
            append(*this, horseName(*this, hasSubject ? runner : favourite));
            append(*this, named[pick3]);
        }
        return say(kPlain, kDroppable);
    }
    case 24: {
        static Three k = {"The favorite is going to win.", "The favorite looks home and hosed.", "The favorite will win!"};
        append(*this, k[pick3]);
        return say(kPlain, kDroppable);
    }
    case 25: {
        static Three k = {"The favorite is going backwards", "The favorite has lost ground", "The favorite is losing ground"};
        append(*this, k[pick3]);
        // Here value is a distance in lengths. It is spoken from 3 upwards and for one result of
        // draw(3); otherwise the exclamation mark ends the sentence.
        if (draw(3) != 0 || value < 3) {
            append(*this, "!");
        } else {
            append(*this, " and is ");
            appendNumber(*this, value);
            append(*this, draw(2) == 0 ? " lengths off the pace!" : " lengths off the lead!");
        }
        return say(kExcited, kDroppable);
    }
    case 26: {
        static Three k = {"The favorite is beaten!", "The favorite has no chance from there!", "The favorite looks out of it!"};
        append(*this, k[pick3]);
        if (draw(3) == 0) {
            append(*this, " ");
            append(*this, horseName(*this, hasSubject ? runner : favourite));
            append(*this, " is out of it!");
        }
        return say(kExcited, kDroppable);
    }
    // ---- the finish ----
    case 27: {
        static Three k = {"Thre is going to be a big shock here.", "This looks like an upset!",
                          "There is going to be an upset here."};
        append(*this, k[pick3]);
        return say(kExcited, kDroppable);
    }
    case 29: {
        // Unlike most codes that name a runner, this one still has something to say without it, in
        // the plain voice instead of the excited one.
        if (!hasSubject) {
            append(*this, "An easy winner today.");
            return say(kPlain, kDroppable);
        }
        static Three k = {" looks like winning here.", " is going to win easily today.", " is going to collect this time."};
        subject(k[pick3]);
        return say(kExcited, kDroppable);
    }
    case 30:
        append(*this, pick3 == 2 ? "The crowd are raising the roof today!" : "An the crowd are cheering him home!");
        return say(kExcited, kDroppable);
    case 31:
        if (pick3 == 0) {
            append(*this, "That is close!");
        } else if (pick3 == 1) {
            append(*this, "And that looks like a close finish!");
        } else {
            appendAll(*this, "And That is a close one between ", horseName(*this, leader), " and ", horseName(*this, second), ".");
        }
        return say(kExcited, kDroppable);
    case 32: {
        if (needsSubject()) return true;
        // The lead needed for a stronger verdict grows with the distance. At 8 furlongs m is 0.8,
        // so a lead of 3 is easy, 2 is good and less is plain. At 32 furlongs m is 3.2, and it
        // takes 6 for easy and 5 for good.
        const float m = F / 10.0f;
        const int margin = lead > m + 2.0f ? 0 : (lead > m + 1.0f ? 1 : 2);  // easy, good, plain
        static const char* const fav[3][3] = {
            {") takes it easily!", ") takes it well!", ") takes it!"},
            {" takes it! The favorite wins very easily.", " takes it! The favorite wins well.", " takes it! The favorite wins."},
            {" is the winner! The favorite wins easily!", " is the winner! The favorite takes it nicely!",
             " is the winner! The favorite wins very nicely!"}};
        static const char* const other[3][3] = {{" wins easily!", " wins well!", " wins!"},
                                                {" takes it easily!", " takes it well!", " takes it!"},
                                                {" is the easy winner!", " is the good winner!", " is the winner!"}};
        // Opens the bracket that the first row of fav closes. The condition and that row belong
        // together: another row order would leave a bracket unmatched.
        if (isFavourite && pick3 == 0) append(*this, "The favorite (");
        subject(isFavourite ? fav[pick3][margin] : other[pick3][margin]);
        return say(kExcited, kDroppable);
    }
    case 33: {
        if (needsSubject()) return true;
        static const char* const k[4] = {" finishes fast!", " runs on late!", " is flying!", " is running on!"};
        // The table has four texts for five picks. The fifth pick is taken here, where the name
        // stands in the middle of the sentence, which also keeps the index below in range.
        if (pick5 == 4) {
            appendAll(*this, "Here comes ", name, "!");
        } else {
            subject(k[pick5]);
        }
        return say(kExcited, kDroppable);
    }
    // ---- moves through the field ----
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: {
        if (needsSubject()) return true;
        // [code - 34][ridden][pick3]
        static const char* const k[5][2][3] = {
            {{" is improving easily on the inside rail.", " moves up well on the inside.", " coming there nicely on the inside."},
             {" is improving on the inside rail.", " moves up on the inside.", " coming there on the inside."}},
            {{" ranges up and goes well!", " goes very well.", " comes there cruising."},
             {" ranges up!", " is challenging.", " comes there strongly."}},
            {{" ranges up easily on the outside!", " is challenging well on the outer.",
              " comes there running away on the outside."},
             {" ranges up on the outside!", " is challenging on the outer.", " comes there strongly on the outside."}},
            {{" is staying on nicely.", " goes well and starts to stay on.", " is beginning to stay on nicely."},
             {" is staying on.", " starts to stay on.", " is beginning to stay on."}},
            {{" is staying on late under a tender ride.", " runs on when it's all over.", " is making easy late progress."},
             {" is staying on late.", " begins to stay on.", " is making late progress."}}};
        // The codes run without a gap from 34, so the code itself gives the row. Code 36 for a
        // runner going easily with pick3 1 gives " is challenging well on the outer.".
        subject(k[code - 34][easy ? 0 : 1][pick3]);
        const bool excited = code == 35 || code == 36 || code == 37;
        return say(excited ? kExcited : kPlain, kDroppable);
    }
    case 39:
    case 40:
    case 41: {
        if (needsSubject()) return true;
        static const char* const k[3][2][3] = {
            {{" is making smooth headway on the outside", " is improving easily on the outside", " closing on the bridle"},
             {" is making headway on the outside", " is improving on the outside", " closing on the outside"}},
            {{" is making smooth headway on the inside", " is improving on the bridle towards the inner",
              " improves easily on the inside rail"},
             {" is making headway on the inside", " is improving on towards the inner", " improves on the inside rail"}},
            {{" is making smooth headway", " is improving nicely", " improves easily"},
             {" is making headway", " is improving", " is making ground"}}};
        // These texts have no closing stop, because the place in the field is added below.
        subject(k[code - 39][easy ? 0 : 1][pick3]);
        if (code == 39) {
            // Code 39 says "from the rear" just in fields of more than eight. With N = 12,
            // position 8 is from the rear and position 7 is "in seventh position."; with N = 8,
            // position 6 lies in the back third but is still spoken as sixth.
            if (N > 8 && inBackThird) {
                append(*this, " from the rear.");
            } else if (value >= 1 && value <= 10) {
                // The range matches the ten ordinals that ordinalText knows; other values get a
                // plain full stop.
                appendAll(*this, " in ", ordinalText(value), " position.");
            } else {
                append(*this, ".");
            }
        } else {
            append(*this, inBackThird ? " from the rear." : ".");
        }
        return say(kPlain, kDroppable);
    }
    case 42: {
        // A runner is not praised twice in a row by this code, however many other remarks came
        // between. The test ignores force, so a forced repeat is silent too.
        if (needsSubject() || runner == gLastGoingWell) return true;
        static Three k = {" is going well", " goes well", " looks to be going well"};
        subject(k[pick3]);
        append(*this, inBackThird ? " in the rear." : ".");
        // Set when the remark is really made, so an event that was turned away above does not free
        // the previous runner for a repeat.
        gLastGoingWell = runner;
        return say(kPlain, kDroppable);
    }
    // ---- early stages ----
    case 47:
    case 48: {
        if (needsSubject()) return true;
        static Five slow = {" was slowly away.", " started slowly.", " was slow from the gate.", " dwelt.", " starts slowly."};
        static Five quick = {" was well away.", " broke quickly.", " starts quickly.", " breaks sharply.", " shows good speed."};
        subject(code == 47 ? slow[pick5] : quick[pick5]);
        return say(kPlain, kDroppable);
    }
    case 49: {
        if (needsSubject()) return true;
        // The same bar as in code 18. A clear lead is settled first, whatever the effort, with
        // texts that are complete sentences.
        if (lead > (longRace(*this) ? 2 : 1)) {
            static Three k = {" is the clear early leader.", " has a clear early lead.", " leads easily."};
            subject(k[pick3]);
            return say(kExcited, kDroppable);
        }
        const int e = effort(*this, runner);
        // Three bands of effort: 3 and up is pushed, below 2 is held back, and exactly 2 gets the
        // neutral texts. All are left open for the margin that follows.
        if (e >= 3) {
            static Three k = {" is pushed along to an early lead", " is driven into the early lead", " is urged into the early lead"};
            subject(k[pick3]);
        } else if (e < 2) {
            static Three k = {" leads under restraint", " is restrained in the lead", " takes a pull in the lead"};
            subject(k[pick3]);
        } else {
            static Five k = {" is the early leader", " leads", " leads the way", " leads up early", " is the leader"};
            subject(k[pick5]);
        }
        if (lead == 1) {
            append(*this, " by a length.");
        } else if (lead > 1 && draw(3) != 0) {
            appendWithNumber(*this, " by ", lead, " lengths.");
        } else {
            append(*this, ".");
        }
        return say(kExcited, kDroppable);
    }
    // ---- distance to go ----
    case 50: {
        // A value of 0 is no distance to call, and a distance already called last is not called
        // again, even when the event is forced.
        if (value == 0 || value == lastDistanceCall) return true;
        if (metric != 0) {
            if (pick3 != 2) append(*this, "They have ");
            appendNumber(*this, value);
            append(*this, " meters to go.");
        } else if (value == 8) {
            static Three k = {"They have one mile to go.", "One mile to go.", "Entering the final mile."};
            append(*this, k[pick3]);
        } else if (value == 1) {
            static Three k = {"Into the final furlong!", "One furlong to go!", "One furlong left to run!"};
            append(*this, k[pick3]);
        } else {
            // Two of three picks open with "They have"; the third starts straight with the number,
            // as in "5 furlongs to go.".
            if (pick3 != 2) append(*this, "They have ");
            appendNumber(*this, value);
            append(*this, " furlongs to go.");
        }
        // Remembered after the call has been worded, so that events with value 0 do not wipe out
        // the last real distance.
        lastDistanceCall = value;
        return say(kPlain, kDroppable);
    }
    // ---- the back of the field ----
    case 51: {
        if (needsSubject()) return true;
        const int upl = lengthUnits(*this);
        // The distance of the runner in position value from the leader, rounded to the nearest
        // length as lead is. The sentence names runner, so the caller has to send that runner's
        // own position.
        int L = (gapBetween(*this, leader, runnerAt(*this, value)) + upl / 2) / upl;
        // The bar rises with the field and the distance. For N = 12 and 18 furlongs it is 12 / 5 +
        // 9 + 2 = 13, so a gap of 14 lengths qualifies. The draw lets one result in three through;
        // the others go on to the ordinary wording.
        if (draw(3) == 0 && L > N / 5 + 9 + F / 9.0f) {
            static Three k = {" is tailing off.", " is a long way last.", " is tailed off."};
            subject(k[pick3]);
            return say(kPlain, kDroppable);
        }
        // Must be taken before L is cut down to a multiple of five. A gap of 13 is over 10 and is
        // spoken as "over 10"; tested after the cut, it would no longer count as over.
        const bool over = L > 10;
        if (over) L -= L % 5;
        if (easy) {
            static Three k = {" is last ", " brings up the rear ", " is stone last "};
            // Up to 3 lengths behind, the choice is cut to the first two texts, so that " is stone
            // last " is kept for a larger gap.
            subject(k[L <= 3 ? draw(2) : pick3]);
        } else {
            static Three k = {" is last and driven along ", " struggles in the rear ", " is pushed along in last "};
            subject(k[pick3]);
        }
        // The distance is given for one of two draws, and not below 2 lengths.
        if (draw(2) == 1 && L >= 2) {
            static Three k = {" and is about ", " and is around ", " and is some "};
            const int d = draw(3);
            append(*this, over ? " and is over " : k[d]);
            appendNumber(*this, L);
            append(*this, easy ? "lengths off the lead." : "lengths off the pace.");
        } else {
            append(*this, " .");
        }
        return say(kPlain, kDroppable);
    }
    case 55: {
        if (needsSubject()) return true;
        // How close still counts as near grows with the distance: within 3 lengths at 11 furlongs,
        // within 4 at 22. The subject test above has to come first, because runner is used as an
        // index.
        const bool near = lengthsBehind[static_cast<std::size_t>(runner)] <= F / 11.0f + 2.0f;
        if (!easy && near) {
            static Three k = {" is pushed along behind the leaders", " is pushed along just off the pace",
                              " is racing behind the leaders"};
            subject(k[pick3]);
        } else if (!easy) {
            static Three k = {" is pushed along in midfield", " is pushed along mid division",
                              " is racing midfield and under pressure"};
            subject(k[pick3]);
            // The midfield texts are left open for this distance. It is taken from the position in
            // value, while the near test used the runner's own entry in lengthsBehind.
            offThePaceTail(H);
        } else if (near) {
            static Three k = {" is racing behind the leaders.", " is racing just off the pace.", " is racing behind the leaders."};
            subject(k[pick3]);
        } else {
            static Five k = {" is racing midfield", " is in the mid division", " is buried in the chasing pack",
                             " is racing mid division", " is back in the chasing pack"};
            subject(k[pick5]);
            offThePaceTail(H);
        }
        return say(kPlain, kDroppable);
    }
    case 56: {
        if (needsSubject()) return true;
        // A runner under pressure gets a complete sentence; one going easily gets an open text
        // that offThePaceTail closes with its distance.
        if (!easy) {
            static Three k = {" is pushed along out the back.", " is pushed along towards the rear.",
                              " is under pressure out the back."};
            subject(k[pick3]);
        } else {
            static Five k = {" is racing out the back", " is in the rear division", " is anchored in the rear",
                             " is racing at the back", " is way back"};
            subject(k[pick5]);
            offThePaceTail(H);
        }
        return say(kPlain, kDroppable);
    }
    case 57: {
        if (needsSubject()) return true;
        static Five back = {" is running a quiet race", " goes nicely back in the pack", " travels well off the pace",
                            " has not been asked a question", " goes ok back in the pack"};
        static Five front = {" has not been asked a question yet", " goes nicely", " travels well",
                             " has not been asked for an effort yet", " goes ok"};
        // Here value is the position. With N = 12, positions from 6 on count as back in the pack
        // and the first five as to the front.
        subject(value >= N / 2 ? back[pick5] : front[pick5]);
        offThePaceTail(H);
        return say(kPlain, kDroppable);
    }
    case 58: {
        if (needsSubject()) return true;
        static Five late = {" needs to find a gap!", " has no room!", " has nowhere to go!", " is boxed in!", " needs a gap!"};
        static Five early = {" is stuck behind horses.", " is boxed in.", " will need to find a gap.", " has nowhere to go.",
                             " is behind a wall of horses."};
        // Once lateStage is reached the same trouble is called more urgently, with exclamation
        // marks.
        subject(lastStage >= lateStage ? late[pick5] : early[pick5]);
        return say(kPlain, kDroppable);
    }
    case 59: {
        if (needsSubject()) return true;
        const bool big = lengthsBehind[static_cast<std::size_t>(runner)] - H >= 2;
        if (lastStage >= lateStage) {
            static Five small = {" is making headway", " is making headway", " is running on", " is making a move",
                                 " is making progress"};
            static Five large = {" is making rapid headway", " is making rapid headway", " is flying", " is storming home",
                                 " is eating up ground"};
            subject(big ? large[pick5] : small[pick5]);
            // H / 2 gives whole lengths rounded down, so at least 8 half lengths are needed: 7
            // gives 3 and adds nothing. The last stage, or anything past it, is required as well.
            if (lastStage >= stageCount - 1 && H / 2 >= 4)
                append(*this, draw(2) == 1 ? " but has a lot to do" : " but has too much to do");
        } else {
            static Five small = {" makes progress", " is making headway", " makes a few places", " is on the move",
                                 " moves through the pack"};
            static Five large = {" makes good progress", " is making rapid headway", " makes a few places", " is on the move",
                                 " cuts through the pack"};
            subject(big ? large[pick5] : small[pick5]);
            // The limit is tested on the rounded-down distance and the number spoken is rounded
            // up, as in offThePaceTail. With H = 7 the test sees 3 and the sentence says 4; the
            // range runs from H = 2 to H = 11.
            if (H / 2 >= 1 && H / 2 <= 5 && draw(2) == 1) {
                append(*this, " from around ");
                appendNumber(*this, (H + 1) / 2);
                append(*this, draw(2) == 1 ? " lengths off the lead" : " lengths off the pace");
            }
        }
        // Closes each of the variants above, which is why none of them has an end mark of its own.
        append(*this, "!");
        return say(kPlain, kDroppable);
    }
    case 60: {
        if (needsSubject()) return true;
        // A margin is worth a number from 2 lengths up; below that the texts speak of the
        // quickening alone.
        if (lead <= 1) {
            static Five k = {" has quickened into the lead!", " has quickened into the lead!", " Up's the tempo!", " quickens up!",
                             " steps it up!"};
            subject(k[pick5]);
        } else {
            subject(pick3 == 0 ? " quickens into a " : " goes into a ");
            appendNumber(*this, lead);
            append(*this, " length lead!");
        }
        // Kept in the queue, unlike the other remarks on the leader, which may be dropped.
        return say(kExcited, kKept);
    }
    case 61: {
        if (needsSubject()) return true;
        // Needs more than eight still running. With 12 of them the bound is 11 / 2 = 5, so fifth
        // place and worse is called the rear.
        if (runnersRunning > 8 && value >= (runnersRunning - 1) / 2) {
            static Five k = {" is racing keenly in the rear.", " is pulling hard in the rear.", " races freely out the back.",
                             " is keen towards the back.", " races a little freely in the rear."};
            subject(k[pick5]);
        } else {
            static Five k = {" is racing keenly", " is pulling hard", " races freely", " is keen", " races a little freely"};
            subject(k[pick5]);
            // The position is named for the first six; a runner further back gets a plain full
            // stop.
            if (value >= 1 && value <= 6) {
                appendAll(*this, " in ", ordinalText(value), ".");
            } else {
                append(*this, ".");
            }
        }
        return say(kPlain, kDroppable);
    }
    case 62: {
        if (needsSubject()) return true;
        static Five k = {" races widest of all.", " is taking the long way around.", " is out wide.", " is racing wide of the pack.",
                         " races wide."};
        subject(k[pick5]);
        return say(kPlain, kDroppable);
    }
    // ---- the leader ----
    case 52:
        // Has to come before leaderRemark, which uses the runner as an index and may write to its
        // stored position.
        if (needsSubject()) return true;
        leaderRemark(*this, runner, lead, pick3, pick5);
        return say(kPlain, kDroppable);
    case 53: {
        // The sentence compares two runners, so it also needs someone in second place.
        if (needsSubject() || second == 0) return true;
        // A lead of 0 is a rounded value and can hide a gap under half a length, hence the words
        // for a narrow lead.
        if (lead == 0) {
            static Three k = {" has a fractional lead from ", " just leads from ", " is just ahead of "};
            subject(k[pick3]);
        } else if (lead == 1) {
            static Three k = {" is a length clear of ", " is a length up on ", " is one length ahead of "};
            subject(k[pick3]);
        } else if (pick3 == 0) {
            subject(" has ");
            appendWithNumber(*this, "", lead, " in hand of ");
        } else {
            subject(" is ");
            appendWithNumber(*this, "", lead, pick3 == 1 ? " lengths clear of " : " lengths in front of ");
        }
        append(*this, horseName(*this, second));
        append(*this, ".");
        return say(kPlain, kDroppable);
    }
    case 68: {
        if (needsSubject()) return true;
        // The bracket is the number of stages from the end at which the run for home starts, cut
        // to a whole number. For 8 furlongs it is 18, for 24 furlongs 24, so in a longer race the
        // home wording begins more stages out.
        if (lastStage >= stageCount - static_cast<int>((F / 12.0f + 4.0f) * 4.0f)) {
            static Three k = {" kicks on for home!", " goes for home!", " forges on in the lead!"};
            subject(k[pick3]);
        } else {
            static Five k = {" kicks on in front ", " quickens up in the lead ", " goes on in the lead ", " steps up the pace ",
                             " opens up in front "};
            subject(k[pick5]);
            static const char* const by[6] = {".", "by a length.", "by a couple of lengths.", "by three lengths.",
                                              "by over four lengths.", "by over four lengths."};
            // The test keeps the index inside the six entries. A lead of 6 or more is beyond the
            // table and is called clear.
            append(*this, lead >= 0 && lead <= 5 ? by[lead] : "and is clear!");
        }
        return say(kExcited, kDroppable);
    }
    case 54:
        if (needsSubject()) return true;
        // For this code value is a second runner, not a position. The wording is handed to
        // newLeaderText, and nothing is queued here.
        newLeaderText(name, horseName(*this, value));
        return true;
    case 67:
        runningOrderText();
        return true;
    // ---- the course ----
    case 63:
    case 64: {
        static const char* const k[2][3] = {{"Turning left handed.", "Racing left handed.", "going left handed."},
                                            {"Turning right handed.", "Racing right handed.", "going right handed."}};
        // The code gives the row and the pick the column, here and for the slopes below, so the
        // codes of a group must stay consecutive and in the order of the table.
        append(*this, k[code - 63][pick3]);
        return say(kPlain, kDroppable);
    }
    case 65:
    case 66: {
        static const char* const k[2][3] = {{"Heading uphill.", "Going uphill.", "Climbing uphill."},
                                            {"Goind downhill.", "hitting the descent.", "Descending."}};
        append(*this, k[code - 65][pick3]);
        return say(kPlain, kDroppable);
    }
    case 69:
        append(*this, "coming to the elbow.");
        return say(kPlain, kDroppable);
    case 70:
        append(*this, "coming to the elbow in the national!");
        return say(kExcited, kDroppable);
    case 71:
    case 72:
    case 73:
    case 74:
    case 75: {
        static const char* const k[5] = {"Coming to beaches.", "Coming to foinavon.", "Coming to the canal turn.",
                                         "Coming to valentines.", "Coming to the chair."};
        // One fixed text per code without random choice. A further obstacle needs its case label
        // and its table entry at the same place, or the index leaves the table.
        append(*this, k[code - 71]);
        return say(kExcited, kDroppable);
    }
    case 76:
    case 77:
    case 78: {
        static const char* const k[3][3] = {
            {"And it's the Grand National at Aintree. four and a half miles and thirty fences await.",
             "The famous Grand National at Aintree over four and a half miles.",
             "And it's the big one. Four and a half miles and thirty fences. The Grand National at Aintree."},
            {"And now it's the Gold Cup at Cheltenham!", "The famous Gold Cup at Cheltenham.",
             "And it's the big one. The Gold Cup at Cheltenham."},
            {"And now it's time for the big one. The Epsom Derby!", "Time for the famous Derby at Epsom!", "The Epsom Derby!"}};
        append(*this, k[code - 76][pick3]);
        return say(kExcited, kDroppable);
    }
    // The event has already been noted as the last one, so even a silent code can hold back an
    // unforced remark about the same runner that follows it.
    default:
        // 45, 46, codes without wording and codes outside the vocabulary say nothing.
        return true;
    }
}
