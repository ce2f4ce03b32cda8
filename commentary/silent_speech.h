// A speech synthesiser and player that make no sound, for running the commentator where nothing
// is to be heard (tools and tests read its queue instead).
#pragma once

#include <memory>
#include <string>

#include "commentary/speech_thread.h"

class SilentSpeechSynth : public SpeechSynth {
public:
    bool load(const std::string&) override { return true; }
    void clear() override {}
    bool speak(const char*, SpeechAudio& out) override {
        out = {};
        return true;
    }
};

class SilentSpeechSink : public SpeechSink {
public:
    bool start(const SpeechAudio&) override { return true; }
    bool busy() override { return false; }
    void stop() override {}
};

// The next speech thread speaks silently.
inline void useSilentSpeech() {
    setSpeechBackend({[] { return std::make_unique<SilentSpeechSynth>(); }, [] { return std::make_unique<SilentSpeechSink>(); }, ""});
}
