// The speech thread and its handshake with the commentator.
#include "commentary/speech_thread.h"

std::atomic<std::uint8_t> g_speechState{kSpeechIdle};

void setSpeechBackend(SpeechBackend) {}
bool speechThreadMain(const char*) { return false; }
bool speechThreadMain(const char*, SpeechSynth&, SpeechSink&, const std::string&) { return false; }
SpeechMarkup translateSpeechMarkup(const char*) { return {}; }
std::string escapeSpeechText(const char* text) { return text != nullptr ? text : ""; }
std::unique_ptr<SpeechSynth> makeEspeakSynth() { return nullptr; }
std::unique_ptr<SpeechSink> makeSoundSink() { return nullptr; }
std::vector<std::uint8_t> speechWavBytes(const SpeechAudio&) { return {}; }
