// The speech thread and its handshake with the commentator, the mark-up translation and the
// default synthesiser (espeak-ng) and player (the framework's sound).
#include "commentary/speech_thread.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <espeak-ng/speak_lib.h>

#include "framework/core/KMiscTools.h"
#include "framework/sound/KSound.h"
#include "platform/win32/files.h"

// Runs a loop that waits for the shared state to leave idle, synthesises the caller's text, plays
// it and sets the state back to idle, until the state says quit. On the default path the text's
// mark-up becomes SSML, espeak-ng hands back samples through a callback, and these are wrapped as
// an in-memory WAV for a KSound. The same text pointer is read anew for each sentence, so its
// buffer must outlive the loop and be filled before the state changes. A backend set beforehand
// replaces the synthesiser, the player or the voice file; it is read as the thread starts.
std::atomic<std::uint8_t> g_speechState{kSpeechIdle};

namespace {

// Its first line names the espeak-ng voice; the file holds no voice data that is read here.
constexpr const char* kVoiceFile = "db/_cr/s.v";
// Pitch raised for the excited voice.
constexpr const char* kExcitedOpen = "<prosody pitch=\"+25%\" volume=\"+20%\">";
constexpr const char* kSpurtPause = "<break time=\"250ms\"/>";

// Guards g_backend, which one thread may replace while a speech thread is starting and copying it.
std::mutex g_backendLock;
SpeechBackend g_backend;

void sleepPoll() { std::this_thread::sleep_for(std::chrono::milliseconds(kSpeechPollMs)); }

// The value of attribute name in a tag's text ("sig amplitude='0.80'"), or empty.
std::string attribute(const std::string& tag, const char* name) {
    // For "sig amplitude='0.80'" the name is found at 4, the opening quote at 14 and its match at
    // 19, which gives "0.80". The closing quote must be the same character as the opening one, so
    // the other kind may stand inside the value.
    const std::size_t at = tag.find(name);
    if (at == std::string::npos) return {};
    std::size_t quote = tag.find_first_of("'\"", at + std::strlen(name));
    if (quote == std::string::npos) return {};
    const char mark = tag[quote];
    const std::size_t end = tag.find(mark, quote + 1);
    if (end == std::string::npos) return {};
    return tag.substr(quote + 1, end - quote - 1);
}

// Cuts a tag at its first blank or slash, so "sig rate='1.2'" gives "sig" and "spurt/" gives
// "spurt". A leading slash is kept, so that "/sig" stays distinct from "sig".
std::string tagName(const std::string& tag) {
    std::size_t end = 0;
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '\t' && tag[end] != '/') ++end;
    if (end == 0 && !tag.empty() && tag[0] == '/') {
        end = 1;
        while (end < tag.size() && tag[end] != ' ') ++end;
    }
    return tag.substr(0, end);
}

// ---- espeak-ng ----

int collectSamples(short* wav, int count, espeak_EVENT* events) {
    // espeak-ng ends a synthesis with a call whose wav is null; there is nothing to add then.
    // Returning 0 lets the synthesis go on, where 1 would abort it.
    if (wav == nullptr || count <= 0 || events == nullptr) return 0;
    // The user pointer is the SpeechAudio that speak() passed to espeak_Synth. Samples come in
    // several chunks, so each is appended.
    auto* out = static_cast<SpeechAudio*>(events->user_data);
    if (out != nullptr) out->samples.insert(out->samples.end(), wav, wav + count);
    return 0;
}

// Takes the first line only, at most 127 characters, without trailing line ends and spaces. A
// missing or empty file or an unsuitable character gives an empty name, which makes load() fail.
std::string readVoiceName(const std::string& voiceFile) {
    std::FILE* file = platform::openFile(voiceFile.c_str(), "rb");
    if (file == nullptr) return {};
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return {};
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
    // A voice name is letters, digits, '-', '+' and '_'; anything else is not a voice.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '_')) return {};
    return name;
}

// espeak-ng is one engine per process and not to be entered from two threads at once; it is
// started once and never terminated (a restart after espeak_Terminate can hang).
std::mutex g_espeakLock;

// Call with g_espeakLock held. The static runs the start-up once and keeps its result, so after a
// failed start later calls return the same value of 0 or less and do not try again.
int espeakSampleRate() {
    static const int rate = [] {
        // Synchronous output makes espeak_Synth return only after the callback has had all
        // samples, so speak() can read its buffer straight afterwards.
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (r > 0) espeak_SetSynthCallback(collectSamples);
        return r;
    }();
    return rate;
}

class EspeakSynth : public SpeechSynth {
public:
    bool load(const std::string& voiceFile) override {
        const std::string voice = readVoiceName(voiceFile);
        if (voice.empty()) return false;
        std::lock_guard<std::mutex> hold(g_espeakLock);
        sampleRate_ = espeakSampleRate();
        if (sampleRate_ <= 0) return false;
        voice_ = voice;
        return espeak_SetVoiceByName(voice.c_str()) == EE_OK;
    }

    void clear() override {}

    bool speak(const char* markedUpText, SpeechAudio& out) override {
        if (voice_.empty() || markedUpText == nullptr) return false;
        const SpeechMarkup markup = translateSpeechMarkup(markedUpText);
        // The callback appends and the thread reuses one SpeechAudio, so without this the previous
        // sentence would be heard again.
        out.samples.clear();
        out.sampleRate = sampleRate_;
        {
            // Held across both choosing the voice and synthesising: released between them, another
            // synthesiser could switch the engine's voice in the gap.
            std::lock_guard<std::mutex> hold(g_espeakLock);
            // Another synthesiser may have chosen another voice since.
            if (espeak_SetVoiceByName(voice_.c_str()) != EE_OK) return false;
            // The size counts the terminating zero as well.
            const espeak_ERROR result =
                espeak_Synth(markup.ssml.c_str(), markup.ssml.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8 | espeakSSML, nullptr, &out);
            if (result != EE_OK) return false;
        }
        // Volume is applied to the finished samples, for the whole text at once. With 0.80 a
        // sample of 10000 becomes 8000; with 2.0 one of 20000 would be 40000 and is held at 32767,
        // since the cast cannot represent more.
        if (markup.amplitude != 1.0f)
            for (std::int16_t& s : out.samples)
                s = static_cast<std::int16_t>(std::clamp(static_cast<float>(s) * markup.amplitude, -32768.0f, 32767.0f));
        return true;
    }

private:
    std::string voice_;
    int sampleRate_ = 0;
};

// ---- the framework's sound ----

class SoundSink : public SpeechSink {
public:
    // Replaces the previous sound. On a failed load the pointer is reset, so busy() reports false
    // and stop() has nothing to do.
    bool start(const SpeechAudio& audio) override {
        const std::vector<std::uint8_t> wav = speechWavBytes(audio);
        sound_ = std::make_unique<KSound>();
        if (!sound_->loadSampleFromMemory("speech.wav", wav.data(), wav.size(), 100, false, 1)) {
            sound_.reset();
            return false;
        }
        sound_->playSample();
        return true;
    }
    bool busy() override { return sound_ != nullptr && sound_->isPlaying(); }
    void stop() override {
        if (sound_ != nullptr) sound_->stopSample();
        sound_.reset();
    }

private:
    std::unique_ptr<KSound> sound_;
};

// Writes the low 16 bits, low byte first, as WAV requires whatever the machine's own byte order.
// Through put32, 22050 (0x5622) becomes 22 56 00 00.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Sets the idle state unless the main thread asked the thread to quit meanwhile.
void reportIdle() {
    // A plain store could overwrite a quit that arrived during playback; the exchange succeeds
    // only from the expected state. Speak is tried first, so a change from speak to stop between
    // the two tries is still caught by the second.
    for (std::uint8_t expected : {kSpeechSpeak, kSpeechStop}) {
        std::uint8_t seen = expected;
        if (g_speechState.compare_exchange_strong(seen, kSpeechIdle)) return;
    }
}

}  // namespace

// Affects speech threads started later; a running one keeps the synthesiser and player it already
// made.
void setSpeechBackend(SpeechBackend backend) {
    std::lock_guard<std::mutex> hold(g_backendLock);
    g_backend = std::move(backend);
}

std::string speechVoiceFile() {
    {
        std::lock_guard<std::mutex> hold(g_backendLock);
        // An empty voiceFile in the backend means the default path below.
        if (!g_backend.voiceFile.empty()) return g_backend.voiceFile;
    }
    return KMiscTools::makeFilePath(kVoiceFile);
}

bool speechThreadMain(const char* text) { return speechThreadMain(text, speechVoiceFile()); }

bool speechThreadMain(const char* text, const std::string& voiceFile) {
    SpeechBackend backend;
    {
        std::lock_guard<std::mutex> hold(g_backendLock);
        // Copied so that the factories run without the lock. An unset factory falls back to
        // espeak-ng or the framework's sound.
        backend = g_backend;
    }
    std::unique_ptr<SpeechSynth> synth = backend.makeSynth ? backend.makeSynth() : makeEspeakSynth();
    std::unique_ptr<SpeechSink> sink = backend.makeSink ? backend.makeSink() : makeSoundSink();
    if (synth == nullptr || sink == nullptr) return false;
    return speechThreadMain(text, *synth, *sink, voiceFile);
}

// Returns true only after a quit; a voice that does not load, a failed synthesis or a player that
// does not start ends the loop with false. The caller owns synth and sink and must keep them until
// this returns.
bool speechThreadMain(const char* text, SpeechSynth& synth, SpeechSink& sink, const std::string& voiceFile) {
    if (!synth.load(voiceFile)) return false;
    SpeechAudio audio;
    for (;;) {
        // Sleeping at the head of the loop also covers the idle case, which would otherwise spin.
        sleepPoll();
        const std::uint8_t state = g_speechState.load();
        if (state == kSpeechQuit) break;
        if (state == kSpeechIdle) continue;
        synth.clear();
        if (!synth.speak(text, audio)) return false;
        // Nothing to hear (an empty sentence) is done at once rather than a failed player.
        if (audio.samples.empty()) {
            reportIdle();
            continue;
        }
        if (!sink.start(audio)) return false;
        // Only a stop cuts the sound short here. A quit is acted on at the head of the outer loop,
        // once the sound has ended; reportIdle leaves it in place.
        while (sink.busy()) {
            sleepPoll();
            if (g_speechState.load() == kSpeechStop) {
                sink.stop();
                break;
            }
        }
        reportIdle();
    }
    synth.clear();
    sink.stop();
    return true;
}

// Copies plain text unchanged, entities such as "&amp;" included, and turns the known tags into
// SSML. Null gives an empty <speak> element.
SpeechMarkup translateSpeechMarkup(const char* markedUpText) {
    SpeechMarkup result;
    std::string& out = result.ssml;
    out = "<speak>";
    // What each open <sig> or <voice> closes with.
    std::vector<std::string> closers;
    bool outerAmplitude = false;
    const std::string in = markedUpText != nullptr ? markedUpText : "";
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] != '<') {
            out += in[i++];
            continue;
        }
        const std::size_t end = in.find('>', i);
        if (end == std::string::npos) break;   // an unclosed tag: the rest is not spoken
        const std::string tag = in.substr(i + 1, end - i - 1);
        i = end + 1;
        const std::string name = tagName(tag);
        if (name == "sig") {
            std::string closer;
            const std::string amplitude = attribute(tag, "amplitude");
            // SpeechMarkup has one amplitude for the whole text, so the first one met wins and
            // later or nested ones are ignored.
            if (!amplitude.empty() && !outerAmplitude) {
                result.amplitude = std::strtof(amplitude.c_str(), nullptr);
                outerAmplitude = true;
            }
            const std::string rate = attribute(tag, "rate");
            if (!rate.empty()) {
                // A factor becomes a rounded percentage: 0.8 gives 80%, while 5.0 gives 500 and is
                // held at 400%.
                const int percent = static_cast<int>(std::strtof(rate.c_str(), nullptr) * 100.0f + 0.5f);
                out += "<prosody rate=\"" + std::to_string(std::clamp(percent, 10, 400)) + "%\">";
                closer = "</prosody>";
            }
            closers.push_back(closer);
        } else if (name == "voice") {
            const bool excited = attribute(tag, "emotion") == "cross";
            if (excited) out += kExcitedOpen;
            closers.push_back(excited ? "</prosody>" : "");
        } else if (name == "/sig" || name == "/voice") {
            if (!closers.empty()) {
                out += closers.back();
                closers.pop_back();
            }
        } else if (name == "spurt") {
            // The sound's name inside is not to be read out.
            const std::size_t close = in.find("</spurt>", i);
            // Without a closing tag the rest of the text is skipped, though the pause is still
            // written.
            i = close == std::string::npos ? in.size() : close + std::strlen("</spurt>");
            out += kSpurtPause;
        }
        // Any other tag is dropped.
    }
    // Tags left open are closed innermost first, so that the SSML stays well formed.
    while (!closers.empty()) {
        out += closers.back();
        closers.pop_back();
    }
    out += "</speak>";
    return result;
}

// For plain text placed inside marked-up text: a raw '<' would be taken by translateSpeechMarkup
// as the start of a tag. The entities pass through it untouched and espeak-ng reads them back as
// characters.
std::string escapeSpeechText(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    for (const char* p = text; *p != '\0'; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += *p;
        }
    }
    return out;
}

std::unique_ptr<SpeechSynth> makeEspeakSynth() { return std::make_unique<EspeakSynth>(); }
std::unique_ptr<SpeechSink> makeSoundSink() { return std::make_unique<SoundSink>(); }

// Builds a 44-byte header followed by 16-bit mono samples. Three samples give 6 data bytes, a RIFF
// size of 42 and 50 bytes in all. A rate of zero or less is written as 22050.
std::vector<std::uint8_t> speechWavBytes(const SpeechAudio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(audio.sampleRate > 0 ? audio.sampleRate : 22050);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and of the size itself, hence 36 and not 44.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);          // PCM
    put16(out, 1);          // mono
    put32(out, rate);
    put32(out, rate * 2);   // bytes a second
    put16(out, 2);          // block align
    put16(out, 16);         // bits a sample
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 is written as FE FF.
    for (std::int16_t s : audio.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}
