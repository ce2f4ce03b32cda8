// commentarygen <data folder> <voice file>: speaks every phrase of the sampled commentator into
// <data folder>/audio/c/<n>.wav, n being the number the commentator plays it by.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commentary/speech_thread.h"

namespace {

// Builds one list of numbered phrases, the forty runner numbers first and then the fixed table,
// and turns each into a WAV file named after its number. The speech engine is loaded once and then
// used for the phrases one after another, with a single audio buffer passed from the synthesiser
// to the file writer. Folder and voice are settled before the first phrase is spoken, and the
// first failure ends the run.
struct Phrase {
    // Becomes the file's name, so it has to be unique across the list: a second entry with the
    // same number would replace the first one's recording.
    int number;
    // Not owned. It points at a string literal or into main's vector of runner strings, which
    // therefore has to outlive the list.
    const char* text;
};

// Runner numbers 1 to 40 are spoken as "number n"; these are the rest.
const Phrase kPhrases[] = {
    {50, "close up."},
    {51, "There's a faller!"},
    {55, "the favourite"},
    {56, "the leader"},
    {61, "has fallen!"}, {62, "is down!"},
    {64, "makes a mistake."}, {65, "hits that one hard."},
    {66, "jumps out to the left."},
    {69, "is jumping well."},
    {70, "Coming to the first fence."}, {71, "Approaching the second fence."}, {72, "This is the third fence."},
    {73, "Three fences from home."}, {74, "Coming to the second last fence."}, {75, "Here's the last fence!"},
    {76, "Coming to the first hurdle."}, {77, "Approaching the second hurdle."}, {78, "This is the third hurdle."},
    {79, "Three hurdles from home."}, {80, "Coming to the second last hurdle."}, {81, "Here's the last hurdle!"},
    {82, "Coming to the next."}, {83, "Approaching the next obstacle."},
    {84, "Two have gone there!"}, {85, "Two fallers there!"},
    {86, "Several have gone there!"}, {87, "A number of fallers there!"},
    {90, "The leader jumps well."}, {91, "The leader jumps clear."}, {92, "A good jump by the leader."},
    {99, "They're under starter's orders."}, {100, "And they're all ready."},
    {101, "And they're off!"},
    {105, "And they're off in the Grand National!"},
    {106, "And they're off in the Gold Cup!"},
    {107, "And they're off in the Derby!"},
    {120, "The favourite is racing in midfield."},
    {121, "The favourite has plenty to do."},
    {122, "The favourite leads as they turn for home."},
    {124, "The favourite is boxed in."},
    {126, "The favourite has fallen!"}, {127, "The favourite is out!"},
    {129, "The favourite makes a mistake!"}, {130, "The favourite hit that!"},
    {131, "The favourite jumps slowly."}, {132, "A slow jump by the favourite."},
    {135, "The favourite is going to win!"},
    {140, "is going to win easily!"}, {141, "looks like winning here!"},
    {142, "wins it!"}, {143, "takes it!"}, {144, "is the winner!"}, {145, "has won it!"},
    {150, "There's going to be a shock here!"}, {151, "This looks like an upset!"},
    {152, "And the crowd are cheering them home!"},
    {160, "Heading uphill."}, {161, "Going downhill."},
    {162, "Racing left handed."}, {163, "Racing right handed."},
    {170, "That is close!"}, {171, "And that looks like a close finish!"}, {172, "They're locked together at the line!"},
    {180, "is staying on late."}, {181, "is running on late."}, {182, "finishes fast."},
    {183, "is starting to stay on."},
    {184, "is making headway."},
    {186, "moves up on the inside."}, {187, "challenges on the outside."}, {188, "comes there strongly."},
    {200, "Here's the running order."},
    {240, "has a narrow lead"}, {241, "just leads"}, {242, "is just in front"},
    {250, "leads by a length"}, {251, "is a length up"},
    {260, "leads by a couple of lengths"}, {261, "is a few lengths clear"}, {262, "has a clear lead"},
    {270, "is well clear"}, {271, "is a long way clear"},
    {280, "is clear early on."}, {281, "has gone clear early."},
    {285, "started slowly."}, {286, "was slowly away."},
    {300, "and then the rest."},
    {301, "from"}, {302, "then"}, {303, "ahead of"}, {304, "and next is"}, {305, "and"},
    {307, "a couple of lengths to"}, {308, "a gap to"},
    {309, "a long way back to"}, {310, "well clear of"},
    {320, "Coming to beaches."}, {321, "Coming to the canal turn."}, {322, "Coming to the chair."},
    {323, "Coming to foinavon."}, {324, "Coming to valentines."},
    {325, "Coming to the elbow in the national!"}, {326, "Coming to the elbow."},
    {340, "The favourite is going well."}, {341, "The favourite is travelling well."},
    {342, "The favourite looks to be going nicely."},
    {345, "is going well."}, {346, "travels well."}, {347, "is going nicely."},
    {350, "And last of all,"}, {351, "And at the back,"}, {352, "Bringing up the rear,"},
    {353, "is last."}, {354, "is tailed off."},
    {370, "some way back."}, {371, "well behind."},
    {380, "a few lengths back."}, {381, "a little way behind."},
    {499, "Nine furlongs to go."},
    {504, "Four furlongs to go."}, {505, "Three furlongs to go."}, {506, "Two furlongs to go."},
    {507, "One furlong to go."},
    {509, "Eighteen hundred metres to go."},
    {514, "Eight hundred metres to go."}, {515, "Six hundred metres to go."}, {516, "Four hundred metres to go."},
    {517, "Two hundred metres to go."},
};

// Replaces whatever the path held. A stream that failed to open ignores the write and stays
// failed, so the one test at the end covers a failed open as well as a failed write.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Exit codes: 2 for a wrong argument count, 1 when a folder, voice, phrase or file fails, 0 once
// the whole list is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: commentarygen <data folder> <voice file>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio" / "c";
    std::error_code error;
    // With the error code passed in, a failure is reported below instead of thrown. A folder that
    // already exists is no error, so the tool can be run again over its earlier output.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "commentarygen: cannot make %s\n", folder.string().c_str());
        return 1;
    }
    std::unique_ptr<SpeechSynth> synth = makeEspeakSynth();
    if (!synth->load(argv[2])) {
        std::fprintf(stderr, "commentarygen: no voice from %s\n", argv[2]);
        return 1;
    }
    std::vector<Phrase> phrases;
    std::vector<std::string> numbers;
    numbers.reserve(40);
    for (int n = 1; n <= 40; ++n) numbers.push_back("Number " + std::to_string(n));
    // Pointers are taken in a second loop, once the strings are all in place: a vector that grows
    // moves its strings and would leave earlier pointers dangling. Number n sits at index n - 1,
    // so 7 is paired with "Number 7" from index 6. The vector must not change from here on.
    for (int n = 1; n <= 40; ++n) phrases.push_back({n, numbers[static_cast<std::size_t>(n - 1)].c_str()});
    phrases.insert(phrases.end(), std::begin(kPhrases), std::end(kPhrases));

    SpeechAudio audio;
    for (const Phrase& phrase : phrases) {
        synth->clear();
        // The escaped text is a temporary that lives until the whole condition has been evaluated,
        // long enough for the speak call. A call that succeeds but yields no samples counts as a
        // failure too, so no silent file is written.
        if (!synth->speak(escapeSpeechText(phrase.text).c_str(), audio) || audio.samples.empty()) {
            std::fprintf(stderr, "commentarygen: cannot speak %d\n", phrase.number);
            // Files written for earlier phrases stay on disk; a later run overwrites them.
            return 1;
        }
        // The number is written without padding: phrase 7 goes to 7.wav and phrase 101 to 101.wav.
        const std::filesystem::path file = folder / (std::to_string(phrase.number) + ".wav");
        if (!writeFile(file, speechWavBytes(audio))) {
            std::fprintf(stderr, "commentarygen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
