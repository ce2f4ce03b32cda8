// The speech thread: waits for a marked-up text from cCommentary, synthesises it with the
// speech synthesiser, plays it and reports idle. The shared text buffer and the handshake byte
// g_speechState are the only links with the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// g_speechState values.
constexpr std::uint8_t kSpeechIdle = 0;
constexpr std::uint8_t kSpeechSpeak = 1;
constexpr std::uint8_t kSpeechQuit = 2;
constexpr std::uint8_t kSpeechStop = 3;

extern std::atomic<std::uint8_t> g_speechState;

// Milliseconds between two looks at the handshake byte.
constexpr int kSpeechPollMs = 45;

// One synthesised text: mono 16-bit samples.
struct SpeechAudio {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

// The synthesiser, used only on the speech thread.
class SpeechSynth {
public:
    virtual ~SpeechSynth() = default;
    // Loads the voice that the voice file names; false when it cannot.
    virtual bool load(const std::string& voiceFile) = 0;
    // Ready for a new text.
    virtual void clear() = 0;
    // The whole marked-up text as audio; false on failure.
    virtual bool speak(const char* markedUpText, SpeechAudio& out) = 0;
};

// The player of synthesised audio, used only on the speech thread.
class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // Starts playing and returns at once; false when no player can be made.
    virtual bool start(const SpeechAudio& audio) = 0;
    virtual bool busy() = 0;
    // Stops and releases the player.
    virtual void stop() = 0;
};

// The synthesiser and player the next speech thread uses; empty functions give the speech
// synthesiser over espeak-ng and the framework's sound.
struct SpeechBackend {
    std::function<std::unique_ptr<SpeechSynth>()> makeSynth;
    std::function<std::unique_ptr<SpeechSink>()> makeSink;
    // The voice file; empty: "db/_cr/s.v" under the program folder.
    std::string voiceFile;
};
void setSpeechBackend(SpeechBackend backend);

// The voice file the next speech thread loads. Main thread only: the framework's path buffer is
// shared.
std::string speechVoiceFile();

// The thread body over the shared text: true when it ended on request, false when the voice,
// a synthesis or a player failed. Without a voice file, speechVoiceFile() is asked.
bool speechThreadMain(const char* text);
bool speechThreadMain(const char* text, const std::string& voiceFile);
bool speechThreadMain(const char* text, SpeechSynth& synth, SpeechSink& sink, const std::string& voiceFile);

// The commentator's mark-up (amplitude, rate, excited voice, spurt sounds) as what the
// synthesiser takes: SSML with prosody and emphasis; spurts become a short pause. Text between
// the tags is passed on as it stands (the commentator escapes it).
struct SpeechMarkup {
    std::string ssml;
    float amplitude = 1.0f;  // the outermost amplitude, applied to the samples
};
SpeechMarkup translateSpeechMarkup(const char* markedUpText);
// Escapes &, < and > so that a sentence can never carry mark-up of its own.
std::string escapeSpeechText(const char* text);

// The espeak-ng synthesiser and the framework's sound player.
std::unique_ptr<SpeechSynth> makeEspeakSynth();
std::unique_ptr<SpeechSink> makeSoundSink();

// A WAV file image (RIFF, PCM 16-bit mono) of the audio.
std::vector<std::uint8_t> speechWavBytes(const SpeechAudio& audio);
