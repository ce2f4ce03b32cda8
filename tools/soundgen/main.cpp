// soundgen: synthesises the sound bank's numbered effects as 16-bit mono WAV files (GUI clicks
// and chimes, loops of crowd, wind and rain, thuds, thunder, whip cracks and finish roars), the
// front end's named effects (TV static, the new-game fanfare, the loading screech, the refusal
// buzz, the menu's joke noises) and its looping menu tune, encoded as Ogg Vorbis; and the betting
// shop's and the bedsit's loops, noises, calls and little tunes; and the race crowd's cues.
// Usage: soundgen <data folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kRate = 22050;
constexpr int kEffectCount = 74;
constexpr double kPi = 3.14159265358979;

// A fixed noise source, so that every build makes the same files.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

using Samples = std::vector<double>;

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// A tone gliding from f0 to f1 with a quick attack and an exponential decay.
Samples tone(double seconds, double f0, double f1, double decay, double level, double harmonic = 0.0) {
    Samples s = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, u = t / seconds;
        const double f = f0 + (f1 - f0) * u;
        phase += 2 * kPi * f / kRate;
        const double env = std::min(1.0, t * 400) * std::exp(-t * decay);
        s[i] = level * env * (std::sin(phase) + harmonic * std::sin(2 * phase));
    }
    return s;
}

// Noise through a one-pole low-pass; the cut sets the colour (small is dark).
Samples noise(double seconds, double cut, double level, std::uint32_t seed, double decay = 0.0) {
    Samples s = silence(seconds);
    Noise n(seed);
    double y = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        y += cut * (n.next() - y);
        s[i] = level * y * std::exp(-t * decay) * std::min(1.0, t * 200);
    }
    return s;
}

void add(Samples& into, const Samples& other, double at = 0.0) {
    const auto start = static_cast<std::size_t>(at * kRate);
    if (into.size() < start + other.size()) into.resize(start + other.size(), 0.0);
    for (std::size_t i = 0; i < other.size(); ++i) into[start + i] += other[i];
}

// Fades the ends so that a loop joins without a click.
void loopable(Samples& s) {
    const std::size_t fade = std::min<std::size_t>(s.size() / 8, kRate / 10);
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        const double a = s[i], b = s[s.size() - fade + i];
        s[i] = a * g + b * (1 - g);
    }
    s.resize(s.size() - fade);
}

// A crowd: many slowly swelling voices of coloured noise.
Samples crowd(double seconds, std::uint32_t seed, double excitement) {
    Samples s = noise(seconds, 0.08 + excitement * 0.08, 0.5, seed);
    Noise n(seed + 7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] *= 0.7 + 0.3 * std::sin(t * (1.3 + excitement) + n.next() * 0.02);
    }
    return s;
}

// The race crowd's cues "audio/comm/<level>_<kind><variant>.wav": level 1 a quiet crowd, 3 a loud
// one; kind s the start, m the murmur of the race, c the closing stages, f the roar of the finish.
constexpr int kCrowdCueVariants = 2;
constexpr char kCrowdCueKinds[] = {'s', 'm', 'c', 'f'};

Samples crowdCue(int level, char kind, int variant) {
    const double excitement = (kind == 'm' ? 0.15 : kind == 'c' ? 0.5 : kind == 's' ? 0.7 : 1.1) + 0.15 * (level - 1);
    const double seconds = kind == 'm' ? 4.0 : kind == 'f' ? 4.5 : 3.5;
    const auto seed = static_cast<std::uint32_t>(5000 + level * 100 + (kind - 'a') * 10 + variant);
    Samples s = crowd(seconds, seed, excitement);
    // Cheers over the bed: short brighter bursts, more of them as the crowd warms up.
    Noise pick(seed + 3);
    const int cheers = static_cast<int>(excitement * 8) + level;
    for (int i = 0; i < cheers; ++i) {
        const double at = (pick.next() * 0.5 + 0.5) * (seconds - 0.6);
        add(s, noise(0.5, 0.25 + excitement * 0.15, 0.25 * excitement, seed + 11 + static_cast<std::uint32_t>(i), 5), at);
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, u = t / seconds;
        double env = std::min({1.0, t * 2.0, (seconds - t) * 2.0});
        if (kind == 's') env *= std::min(1.0, t * 4.0) * (1.0 - 0.5 * u);    // a burst at the off
        if (kind == 'c') env *= 0.6 + 0.4 * u;                               // building
        if (kind == 'f') env *= std::min(1.0, 0.4 + t / 1.5);                // swelling to the post
        s[i] *= env;
    }
    // Loudness by level and kind: the murmur under the closing crowd under the start and the roar.
    const double wanted = (0.05 + 0.045 * (level - 1)) * (kind == 'm' ? 0.5 : kind == 'c' ? 0.75 : kind == 's' ? 0.85 : 1.0);
    double sum = 0, peak = 0;
    for (double v : s) sum += v * v, peak = std::max(peak, std::fabs(v));
    const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
    const double scale = std::min(wanted / std::max(rms, 1e-9), 0.95 / std::max(peak, 1e-9));
    for (double& v : s) v *= scale;
    return s;
}

Samples effect(int id) {
    switch (id) {
    case 1: return tone(0.03, 2400, 1800, 120, 0.5);                       // click
    case 2: return tone(0.07, 1200, 1500, 50, 0.45, 0.2);                 // menu item
    case 3: {                                                              // button
        Samples s = tone(0.05, 880, 880, 60, 0.4, 0.3);
        add(s, tone(0.08, 1320, 1320, 45, 0.35, 0.2), 0.04);
        return s;
    }
    case 4: return tone(0.08, 700, 520, 40, 0.45, 0.3);                   // back, input done
    case 5: return tone(0.12, 660, 990, 25, 0.4, 0.2);
    case 6: return tone(0.06, 500, 700, 60, 0.4);
    case 7: {                                                              // good card, toggle on
        Samples s = tone(0.12, 784, 784, 20, 0.35, 0.2);
        add(s, tone(0.2, 1175, 1175, 14, 0.35, 0.2), 0.08);
        return s;
    }
    case 8: return noise(0.18, 0.5, 0.5, 8, 22);                          // page turn, skip
    case 9: {                                                              // message box
        Samples s = tone(0.3, 523, 523, 9, 0.3, 0.3);
        add(s, tone(0.3, 659, 659, 9, 0.3, 0.3), 0.09);
        return s;
    }
    case 10: return tone(0.25, 300, 180, 14, 0.5, 0.4);                   // slip placed
    case 11: {                                                             // new mail
        Samples s = tone(0.2, 988, 988, 12, 0.3);
        add(s, tone(0.3, 1319, 1319, 10, 0.3), 0.12);
        return s;
    }
    case 17: return tone(0.5, 1046, 1046, 5, 0.45, 0.4);                  // start bell
    case 18: case 19: case 20: case 21: case 22: {                        // bumps and fence hits
        Samples s = tone(0.25, 110 + id * 6, 60, 18, 0.6);
        add(s, noise(0.12, 0.3, 0.4, static_cast<std::uint32_t>(id), 30));
        return s;
    }
    case 24: case 25: case 26: {                                          // thunder (25 also a big win)
        if (id == 25) {
            Samples s;
            for (int i = 0; i < 6; ++i) add(s, tone(0.25, 523 * std::pow(1.122, i), 523 * std::pow(1.122, i), 8, 0.25, 0.3), i * 0.09);
            return s;
        }
        return noise(2.5, 0.02, 1.6, static_cast<std::uint32_t>(id), 1.2);
    }
    case 27: { Samples s = noise(2.0, 0.05, 0.6, 27); loopable(s); return s; }   // wind
    case 29: { Samples s = noise(2.0, 0.7, 0.25, 29); loopable(s); return s; }   // rain
    case 42: case 43: case 44: {                                           // crowd loops
        Samples s = crowd(2.0, static_cast<std::uint32_t>(id), (id - 42) * 0.5);
        loopable(s);
        return s;
    }
    case 53: case 54: case 55: case 56: case 57: case 58: case 59: case 60: case 61: {   // whip strikes
        Samples s = noise(0.09, 0.9, 0.7, static_cast<std::uint32_t>(id), 60);
        add(s, tone(0.05, 2000, 900, 80, 0.3));
        return s;
    }
    case 69: case 70: case 71: case 72: case 73: case 74: {              // finish roars
        Samples s = crowd(id >= 73 ? 2.0 : 1.5, static_cast<std::uint32_t>(id), 1.0 + (id - 69) * 0.2);
        if (id >= 73) loopable(s);
        return s;
    }
    default: break;
    }
    const bool looping = id == 12 || id == 13 || id == 23 || id == 32 || id == 35 || id == 36 || id == 51;
    if (looping || (id >= 14 && id <= 16)) {                               // race and hub loops: hoof rhythm over a murmur
        Samples s = crowd(2.0, static_cast<std::uint32_t>(id), 0.4);
        for (int beat = 0; beat < 8; ++beat) add(s, tone(0.06, 140, 90, 40, 0.35), beat * 0.25 + (id % 3) * 0.02);
        loopable(s);
        return s;
    }
    if (id >= 38 && id <= 47) return crowd(1.2, static_cast<std::uint32_t>(id), 0.8);   // efforts and cheers
    if (id >= 62 && id <= 68) {                                            // falls, stewards, exhausted rider
        Samples s = noise(0.6, 0.15, 0.9, static_cast<std::uint32_t>(id), 5);
        add(s, tone(0.4, 90, 50, 8, 0.5));
        return s;
    }
    // The remaining ids: short soft chimes of their own pitch.
    return tone(0.2, 440 + id * 9, 440 + id * 9, 16, 0.3, 0.25);
}

// ---------------------------------------------------------------------------------------------
// The front end's named effects.

// A tone with a square-ish edge (harmonics 1, 3, 5), for buzzers and home-computer noises.
Samples squareTone(double seconds, double f, double level, double decay) {
    Samples s = silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, p = 2 * kPi * f * t;
        const double env = std::min(1.0, t * 300) * std::exp(-t * decay) * std::min(1.0, (seconds - t) * 80);
        s[i] = level * env * (std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5);
    }
    return s;
}

// An untuned television: bright hiss that swells and fades.
Samples tvStatic() {
    Samples s = noise(2.2, 0.85, 0.55, 101);
    Noise n(102);
    double wobble = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 400 == 0) wobble = 0.8 + 0.2 * n.next();
        s[i] *= wobble * std::min(1.0, (2.2 - t) * 1.5);
    }
    return s;
}

// A rising fanfare: C, E, G, then the top C held over the chord.
Samples newGameFanfare() {
    Samples s;
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) add(s, tone(i == 3 ? 0.9 : 0.3, notes[i], notes[i], i == 3 ? 3.5 : 9, 0.28, 0.35), i * 0.11);
    for (int i = 0; i < 3; ++i) add(s, tone(0.8, notes[i] / 2, notes[i] / 2, 4, 0.12, 0.3), 0.33);
    return s;
}

// A home computer loading from tape: the pilot tone, then the data's fast warble, one square
// cycle a bit (a one twice as long as a nought).
Samples tapeData(double seconds, double level, std::uint32_t seed) {
    Samples data = silence(seconds);
    Noise n(seed);
    double phase = 0, frequency = 2000;
    for (std::size_t i = 0; i < data.size(); ++i) {
        phase += frequency / kRate;
        if (phase >= 1) {
            phase -= 1;
            frequency = n.next() > 0 ? 1000 : 2000;
        }
        const double t = static_cast<double>(i) / kRate;
        data[i] = (phase < 0.5 ? level : -level) * std::min(1.0, (seconds - t) * 40);
    }
    return data;
}

Samples tapeLoading() {
    Samples s = squareTone(0.7, 807, 0.22, 0);
    const Samples data = tapeData(1.3, 0.16, 103);
    add(s, data, 0.72);
    return s;
}

// A refusal: two falling buzzes.
Samples refusalBuzz() {
    Samples s = squareTone(0.16, 220, 0.3, 4);
    add(s, squareTone(0.26, 165, 0.3, 4), 0.19);
    return s;
}

// The menu's joke noises: a low rasp that wobbles in pitch and dies away; each has its own length
// and pitch.
Samples rasp(int variant) {
    const double seconds = 0.45 + variant * 0.25, base = 58 + variant * 14;
    Samples s = silence(seconds);
    Noise n(static_cast<std::uint32_t>(200 + variant));
    double phase = 0, flutter = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        flutter += 0.02 * (n.next() - flutter);
        const double f = base * (1 + 0.25 * std::sin(t * (9 + variant * 3)) + 3 * flutter) * (1 - 0.3 * t / seconds);
        phase += f / kRate;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        const double env = std::min(1.0, t * 60) * std::exp(-t * (2.5 - variant * 0.4)) * std::min(1.0, (seconds - t) * 20);
        s[i] = 0.55 * env * (saw * 0.8 + n.next() * 0.25);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The menu tune: four bars of a driving rock riff in E at 128 beats a minute, drums, bass and
// power chords, ending on the bar line so that it loops.

constexpr double kBeat = 60.0 / 128;

double noteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A plucked, overdriven note: a detuned saw pair clipped soft, a fifth above for the power chord.
Samples powerChord(double seconds, int root, double level) {
    Samples s = silence(seconds);
    double p1 = 0, p2 = 0, p3 = 0;
    const double f = noteFrequency(root), fifth = f * 1.4983;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        p1 += f / kRate;
        p2 += f * 1.004 / kRate;
        p3 += fifth / kRate;
        const auto saw = [](double p) { return 2 * (p - std::floor(p)) - 1; };
        const double raw = saw(p1) + saw(p2) * 0.8 + saw(p3) * 0.7;
        const double env = std::min(1.0, t * 500) * (0.6 + 0.4 * std::exp(-t * 8)) * std::min(1.0, (seconds - t) * 60);
        s[i] = level * env * std::tanh(raw * 2.2) * 0.6;
    }
    return s;
}

Samples bassNote(double seconds, int note, double level) {
    Samples s = tone(seconds, noteFrequency(note), noteFrequency(note), 3, level, 0.5);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::min(1.0, (seconds - static_cast<double>(i) / kRate) * 60);
    return s;
}

Samples kick() { return tone(0.22, 120, 40, 16, 0.8); }
Samples snare() {
    Samples s = noise(0.2, 0.6, 0.5, 301, 18);
    add(s, tone(0.1, 220, 180, 30, 0.3));
    return s;
}
Samples hat(std::uint32_t seed) { return noise(0.05, 0.95, 0.16, seed, 70); }

Samples menuTune() {
    const int bars = 4;
    const double length = bars * 4 * kBeat;
    Samples s = silence(length);
    // The riff's roots by half bar: E, E, G, A | E, E, D, B (semitones from A4, two octaves down).
    const int roots[8] = {-5, -5, -2, 0, -5, -5, -7, -10};
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const double t = b0 + beat * kBeat;
            add(s, beat % 2 == 0 ? kick() : snare(), t);
            if (beat == 2 && bar % 2 == 1) add(s, kick(), t + kBeat / 2);
            for (int e = 0; e < 2; ++e) add(s, hat(static_cast<std::uint32_t>(bar * 8 + beat * 2 + e)), t + e * kBeat / 2);
        }
        for (int half = 0; half < 2; ++half) {
            const int root = roots[(bar % 2) * 4 + half * 2 + (bar / 2)];
            const double h0 = b0 + half * 2 * kBeat;
            // Chugging eighths on the bass, the chord struck on the half bar and pushed before the next.
            for (int e = 0; e < 4; ++e) add(s, bassNote(kBeat / 2 * 0.9, root - 12, 0.34), h0 + e * kBeat / 2);
            add(s, powerChord(kBeat * 1.4, root, 0.3), h0);
            add(s, powerChord(kBeat * 0.45, root + (half ? 3 : 2), 0.26), h0 + kBeat * 1.5);
        }
    }
    s.resize(static_cast<std::size_t>(length * kRate));
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    for (double& v : s) v *= 0.85 / std::max(peak, 1e-9);
    return s;
}

// Encodes mono samples as an Ogg Vorbis file (fixed stream serial, so builds agree).
bool writeOgg(const std::filesystem::path& path, const Samples& s) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(f);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x436f7276);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    bool ok = true;
    const auto writePage = [&] {
        ok &= std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) == static_cast<std::size_t>(page.header_len);
        ok &= std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) == static_cast<std::size_t>(page.body_len);
    };
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
    const auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage();
            }
        }
    };
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < s.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, s.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(std::clamp(s[at + i], -1.0, 1.0));
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(f) == 0 && ok;
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f); };
    auto u16 = [&](std::uint16_t v) { std::fputc(v & 0xFF, f); std::fputc(v >> 8, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (double v : s) {
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
        u16(static_cast<std::uint16_t>(sample));
    }
    return std::fclose(f) == 0;
}

// ---------------------------------------------------------------------------------------------
// The betting shop, the pub and the bedsit: resonant filters for voices and bodies, a few
// instruments for the little tunes, and the noises themselves.

// A two-pole resonator (a band around f of width bw), for formants and hollow bodies.
struct Resonator {
    double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    Resonator(double f, double bw) {
        const double r = std::exp(-kPi * bw / kRate);
        a1 = 2 * r * std::cos(2 * kPi * f / kRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double step(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

double peakOf(const Samples& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalise(Samples& s, double level) {
    const double peak = peakOf(s);
    for (double& v : s) v *= level / std::max(peak, 1e-9);
}

// A shouted vowel: a buzzing pulse whose pitch follows the contour through three formants, with
// the syllables' loudness given as (start, length) pairs.
Samples voice(const std::vector<std::pair<double, double>>& syllables, double pitch, double rise, const double formants[3],
              std::uint32_t seed) {
    double end = 0;
    for (auto [start, length] : syllables) end = std::max(end, start + length);
    Samples s = silence(end + 0.05);
    Resonator f1(formants[0], 90), f2(formants[1], 120), f3(formants[2], 160);
    Noise n(seed);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 0, within = 0;
        for (auto [start, length] : syllables)
            if (t >= start && t < start + length) {
                within = (t - start) / length;
                env = std::min(1.0, (t - start) * 40) * std::min(1.0, (start + length - t) * 25);
            }
        const double f = pitch * (1 + rise * std::sin(kPi * within)) * (1 + 0.01 * n.next());
        phase += f / kRate;
        const double pulse = 2 * (phase - std::floor(phase)) - 1 + 0.15 * n.next();
        const double x = pulse * env;
        s[i] = f1.step(x) * 1.0 + f2.step(x) * 0.7 + f3.step(x) * 0.4;
    }
    normalise(s, 0.7);
    return s;
}

// A plucked string (Karplus-Strong), for the jukebox's guitar and the walking tunes.
Samples pluck(double seconds, double f, double level, std::uint32_t seed) {
    Samples s = silence(seconds);
    const auto period = static_cast<std::size_t>(kRate / f);
    std::vector<double> line(std::max<std::size_t>(period, 2));
    Noise n(seed);
    for (double& v : line) v = n.next();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t k = i % line.size(), next = (k + 1) % line.size();
        const double v = line[k];
        line[k] = 0.498 * (v + line[next]);
        s[i] = level * v * std::min(1.0, (seconds - static_cast<double>(i) / kRate) * 50);
    }
    return s;
}

// A bright, slightly out-of-tune upright piano note (the pub's).
Samples pianoNote(double seconds, double f, double level) {
    Samples s = tone(seconds, f, f, 4.5, level, 0.45);
    add(s, tone(seconds, f * 1.006, f * 1.006, 5, level * 0.6, 0.3));
    add(s, tone(seconds * 0.5, f * 3, f * 3, 12, level * 0.15));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::min(1.0, (seconds - static_cast<double>(i) / kRate) * 30);
    return s;
}

// A melody: notes as semitones from A4 (a large negative value rests), each a number of beats.
struct Note {
    int pitch;
    double beats;
};
constexpr int kRest = -100;

template <typename Instrument>
void playLine(Samples& into, const std::vector<Note>& notes, double beat, double at, Instrument instrument) {
    double t = at;
    for (const Note& note : notes) {
        if (note.pitch != kRest) add(into, instrument(note.beats * beat, noteFrequency(note.pitch)), t);
        t += note.beats * beat;
    }
}

// Cuts a tune to its bar length and scales it, so that it loops on the bar line.
Samples finishTune(Samples s, double length, double level) {
    s.resize(static_cast<std::size_t>(length * kRate), 0.0);
    normalise(s, level);
    return s;
}

// The shop's radio: a murmur of punters, the odd rustle, and a bouncy light-music tune from a
// small speaker (a band cut around it) on a four-bar loop.
Samples shopLoop(bool pub) {
    const double beat = pub ? 60.0 / 112 : 60.0 / 96, length = 16 * beat;
    Samples s = crowd(length, pub ? 611 : 601, pub ? 0.6 : 0.2);
    for (double& v : s) v *= pub ? 0.55 : 0.35;
    const std::vector<Note> tune = pub ? std::vector<Note>{{3, 1}, {7, 0.5}, {10, 0.5}, {12, 1}, {10, 1}, {7, 1.5}, {5, 0.5}, {3, 1},
                                                           {kRest, 1}, {5, 1}, {8, 0.5}, {12, 0.5}, {14, 1}, {12, 1}, {10, 2}, {kRest, 2}}
                                       : std::vector<Note>{{0, 0.5}, {4, 0.5}, {7, 1}, {9, 0.5}, {7, 0.5}, {4, 1}, {2, 1}, {5, 1},
                                                           {9, 1}, {7, 2}, {0, 0.5}, {2, 0.5}, {4, 1}, {7, 1}, {0, 2}, {kRest, 2}};
    Samples music = silence(length);
    if (pub) {
        playLine(music, tune, beat, 0, [](double d, double f) { return pianoNote(d * 1.6, f, 0.3); });
        for (int b = 0; b < 16; ++b) {
            const int root = (b / 4) % 2 ? -16 : -21;
            add(music, pianoNote(beat * 0.9, noteFrequency(root - (b % 2 ? -7 : 0)), 0.25), b * beat);
        }
    } else {
        playLine(music, tune, beat, 0, [](double d, double f) { return tone(d, f, f, 3, 0.3, 0.4); });
        for (int b = 0; b < 16; ++b) add(music, pluck(beat, noteFrequency((b / 4) % 2 ? -19 : -24 + (b % 2) * 7), 0.35, 620u + static_cast<std::uint32_t>(b)), b * beat);
    }
    // The small speaker: bass and top cut away.
    Resonator speaker(pub ? 900 : 1200, pub ? 1400 : 1000);
    for (std::size_t i = 0; i < music.size() && i < s.size(); ++i) s[i] += speaker.step(music[i]) * 3;
    Noise n(pub ? 612 : 602);
    // Glasses in the pub, a pen tapped on the counter in the shop.
    for (int k = 0; k < 5; ++k) {
        const double at = (0.3 + n.next() * 0.2 + k) * length / 5;
        add(s, pub ? tone(0.25, 2900 + 300 * n.next(), 2900, 25, 0.12, 0.4) : tone(0.04, 1800, 1500, 90, 0.1), at);
    }
    s = finishTune(s, length, 0.6);
    loopable(s);
    return s;
}

// The shop's random noises: coughs, the door's bell, the till, a pen, a chair, a newspaper, a
// lighter, a sniff, a cup on a saucer, a throat cleared.
Samples shopNoise(int n) {
    const auto seed = static_cast<std::uint32_t>(700 + n);
    switch (n) {
    case 1: case 9: {   // a smoker's cough, two or three barks
        Samples s;
        const int barks = n == 1 ? 2 : 3;
        for (int i = 0; i < barks; ++i) {
            Samples bark = noise(0.22, 0.35, 0.8, seed + static_cast<std::uint32_t>(i), 14);
            Resonator chest(420 + i * 40, 300);
            for (double& v : bark) v = chest.step(v) * 6;
            add(s, bark, i * 0.3);
        }
        normalise(s, 0.6);
        return s;
    }
    case 2: {   // the door's bell on its spring
        Samples s = tone(0.9, 1568, 1568, 4, 0.3, 0.2);
        add(s, tone(0.8, 2093, 2093, 5, 0.2), 0.12);
        add(s, tone(0.7, 1568, 1568, 5, 0.15), 0.3);
        return s;
    }
    case 3: {   // the till: keys, the drawer's bell, the drawer sliding out
        Samples s;
        for (int i = 0; i < 3; ++i) add(s, tone(0.03, 900, 700, 90, 0.3), i * 0.09);
        add(s, tone(0.8, 2637, 2637, 5, 0.3, 0.2), 0.3);
        add(s, noise(0.35, 0.2, 0.4, seed, 6), 0.32);
        return s;
    }
    case 4: return noise(0.5, 0.9, 0.35, seed, 8);   // a sheet of the racing paper turned
    case 5: {   // a ballpoint scribbling a slip
        Samples s = noise(0.8, 0.8, 0.3, seed);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.5 + 0.5 * std::sin(static_cast<double>(i) / kRate * 2 * kPi * 11);
        return s;
    }
    case 10: {   // a chair scraped on the lino
        Samples s = silence(0.5);
        double phase = 0;
        Noise r(seed);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (180 + 60 * std::sin(t * 30) + 40 * r.next()) / kRate;
            s[i] = 0.35 * std::sin(2 * kPi * phase) * std::sin(kPi * t / 0.5) * (0.7 + 0.3 * r.next());
        }
        return s;
    }
    case 11: {   // a lighter struck, the flame
        Samples s = noise(0.05, 0.95, 0.6, seed, 60);
        add(s, noise(0.6, 0.1, 0.25, seed + 1, 4), 0.06);
        return s;
    }
    case 12: {   // a sniff
        Samples s = noise(0.35, 0.6, 0.4, seed);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] *= std::sin(kPi * static_cast<double>(i) / static_cast<double>(s.size()));
        return s;
    }
    case 13: {   // a cup put down on its saucer
        Samples s = tone(0.3, 3100, 3100, 22, 0.25, 0.3);
        add(s, tone(0.25, 2200, 2200, 26, 0.2), 0.07);
        return s;
    }
    case 14: {   // a throat cleared
        const double formants[3] = {500, 1100, 2400};
        return voice({{0.0, 0.18}, {0.22, 0.3}}, 110, -0.2, formants, seed);
    }
    default: {   // 15: someone tutting at a loser
        Samples s;
        for (int i = 0; i < 2; ++i) add(s, noise(0.03, 0.95, 0.6, seed + static_cast<std::uint32_t>(i), 90), i * 0.18);
        return s;
    }
    }
}

// The bookie's calls at the finish: "Come on!", "Go on my son!", "Get up!" as buzzing vowels.
Samples bookieCall(int n) {
    const double ah[3] = {700, 1220, 2600}, oh[3] = {500, 900, 2400}, uh[3] = {620, 1200, 2550};
    switch (n) {
    case 1: return voice({{0, 0.16}, {0.2, 0.55}}, 190, 0.25, oh, 801);
    case 2: return voice({{0, 0.12}, {0.15, 0.18}, {0.36, 0.14}, {0.54, 0.6}}, 210, 0.2, ah, 802);
    default: return voice({{0, 0.15}, {0.2, 0.65}}, 230, 0.3, uh, 803);
    }
}

// A walking tune: a plucked bass on the beat and a whistled melody over it.
Samples walkingTune(const std::vector<Note>& melody, const int roots[4], double bpm, std::uint32_t seed, double swell) {
    const double beat = 60.0 / bpm, length = 16 * beat;
    Samples s = silence(length);
    for (int b = 0; b < 16; ++b) {
        const int root = roots[b / 4];
        add(s, pluck(beat * 0.95, noteFrequency(root - 24 + (b % 2) * 7), 0.45, seed + static_cast<std::uint32_t>(b)), b * beat);
        add(s, hat(seed + 40u + static_cast<std::uint32_t>(b)), b * beat + beat / 2);
    }
    playLine(s, melody, beat, 0, [&](double d, double f) {
        Samples w = tone(d, f, f, 1.5, 0.22);
        for (std::size_t i = 0; i < w.size(); ++i) w[i] *= 1 + swell * std::sin(static_cast<double>(i) / kRate * 2 * kPi * 5.5);
        return w;
    });
    s = finishTune(s, length, 0.7);
    loopable(s);
    return s;
}

// The end of a life: a slow organ falling in a minor key, played once.
Samples deadTune() {
    const double beat = 60.0 / 60;
    Samples s;
    const int melody[6] = {0, -2, -4, -5, -7, -12};
    for (int i = 0; i < 6; ++i) {
        const double f = noteFrequency(melody[i] - 9);
        Samples note = tone(beat * 1.4, f, f, 0.8, 0.25, 0.5);
        add(note, tone(beat * 1.4, f * 1.5, f * 1.5, 0.8, 0.12));
        add(s, note, i * beat);
    }
    add(s, tone(3.0, noteFrequency(-33), noteFrequency(-33), 0.8, 0.3, 0.5), 0);
    normalise(s, 0.7);
    return s;
}

// Waves on the shore: slow swells of dark and bright noise, and the gulls far off.
Samples surf() {
    const double length = 8.0;
    Samples s = noise(length, 0.12, 0.8, 901);
    const Samples hiss = noise(length, 0.7, 0.4, 902);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = std::pow(0.5 + 0.5 * std::sin(2 * kPi * t / 4 - kPi / 2), 2);
        s[i] = s[i] * (0.3 + 0.7 * swell) + hiss[i] * swell * swell;
    }
    for (int g = 0; g < 2; ++g) add(s, tone(0.35, 1900, 1300, 3, 0.05, 0.4), 1.5 + g * 4.2);
    normalise(s, 0.6);
    loopable(s);
    return s;
}

// The home computer's tape: the pilot tone and header (1), the data (2), the second part's
// pilot and data (3), and the game's beeper tune (4).
Samples speccyTape(int part) {
    if (part == 4) {
        const double beat = 60.0 / 150;
        Samples s;
        const std::vector<Note> tune = {{3, 0.5}, {7, 0.5}, {10, 0.5}, {15, 0.5}, {14, 0.5}, {10, 0.5}, {7, 1},
                                        {5, 0.5}, {8, 0.5}, {12, 0.5}, {17, 0.5}, {15, 0.5}, {12, 0.5}, {8, 1}};
        for (int round = 0; round < 4; ++round)
            playLine(s, tune, beat, round * 8 * beat, [&](double d, double f) { return squareTone(d * 0.9, f * (round % 2 ? 1.0 : 0.5) * 2, 0.2, 2); });
        normalise(s, 0.5);
        return s;
    }
    Samples s = squareTone(part == 2 ? 0.3 : 2.2, 807, 0.2, 0);
    const Samples data = tapeData(part == 1 ? 0.8 : part == 2 ? 4.0 : 2.5, 0.15, static_cast<std::uint32_t>(950 + part));
    add(s, data, static_cast<double>(s.size()) / kRate + 0.05);
    return s;
}

// The radio between stations: hiss that whistles as the dial moves (s2, once), the low crackle
// under the own tracks (s1, a loop) and the bare static of an empty dial (static1, a loop).
Samples radioStatic(int kind) {
    if (kind == 2) {
        Samples s = noise(1.6, 0.8, 0.4, 961);
        add(s, tone(1.6, 3000, 400, 1, 0.12));
        add(s, tone(1.2, 800, 2400, 2, 0.08), 0.3);
        return s;
    }
    Samples s = noise(3.0, kind == 1 ? 0.3 : 0.85, 0.4, kind == 1 ? 962u : 963u);
    Noise n(964);
    for (int k = 0; k < 14; ++k) add(s, noise(0.01, 0.95, kind == 1 ? 0.5 : 0.3, 970u + static_cast<std::uint32_t>(k), 200), (n.next() + 1) * 1.45);
    loopable(s);
    return s;
}

// Body noises of the flat: burps, a gulp, munching, snores and the whole-menu pig.
Samples bodyNoise(const std::string& name) {
    if (name == "burp1" || name == "burp2") {
        const double formants[3] = {350, 700, 2200};
        const bool second = name == "burp2";
        return voice({{0, second ? 0.55 : 0.35}}, second ? 70 : 95, -0.3, formants, second ? 982 : 981);
    }
    if (name == "drink1") {   // three gulps and a sigh
        Samples s;
        for (int i = 0; i < 3; ++i) add(s, tone(0.12, 260, 180, 25, 0.5, 0.3), i * 0.32);
        add(s, noise(0.5, 0.3, 0.3, 983, 5), 1.0);
        return s;
    }
    if (name == "eat1") {   // munching
        Samples s;
        for (int i = 0; i < 6; ++i) add(s, noise(0.09, 0.45, 0.6, 984u + static_cast<std::uint32_t>(i), 35), i * 0.21);
        return s;
    }
    if (name == "pig1") {   // an oink: a nasal grunt, twice
        const double formants[3] = {600, 1500, 2900};
        return voice({{0, 0.16}, {0.24, 0.2}}, 160, 0.35, formants, 985);
    }
    // snore1..4: a rattling breath in and a long breath out, each a little different.
    const int k = name.back() - '0';
    Samples s = silence(2.4 + k * 0.2);
    Noise n(static_cast<std::uint32_t>(990 + k));
    Resonator throat(180 + k * 25, 120);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, total = static_cast<double>(s.size()) / kRate;
        const double in = t < 1.1 ? std::sin(kPi * t / 1.1) : 0.0;
        const double out = t > 1.3 ? std::sin(kPi * (t - 1.3) / (total - 1.3)) : 0.0;
        phase += (28 + k * 3) / static_cast<double>(kRate);
        const double rattle = 0.5 + 0.5 * std::sin(2 * kPi * phase);
        s[i] = throat.step(n.next()) * 8 * in * rattle + n.next() * 0.05 * out;
    }
    normalise(s, 0.6);
    return s;
}

// The fruit machine's coins falling into the tray, and the gamble's tune of alternating bleeps.
Samples coins(int count, std::uint32_t seed) {
    Samples s;
    Noise n(seed);
    for (int i = 0; i < count; ++i) {
        const double f = 3200 + 900 * n.next();
        add(s, tone(0.18, f, f * 0.98, 28, 0.18, 0.5), i * 0.07 + 0.01 * (n.next() + 1));
    }
    normalise(s, 0.6);
    return s;
}

Samples doubleUp() {
    Samples s;
    for (int i = 0; i < 8; ++i) add(s, squareTone(0.11, i % 2 ? 880 : 660, 0.18, 4), i * 0.125);
    s.resize(static_cast<std::size_t>(kRate), 0.0);
    normalise(s, 0.5);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <data folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio";
    std::filesystem::create_directories(folder);
    const std::filesystem::path data = argv[1];
    std::vector<std::pair<std::filesystem::path, Samples>> sounds;
    for (int id = 1; id <= kEffectCount; ++id) sounds.push_back({folder / (std::to_string(id) + ".wav"), effect(id)});
    sounds.push_back({folder / "menustatic.wav", tvStatic()});
    sounds.push_back({folder / "newgame.wav", newGameFanfare()});
    sounds.push_back({folder / "loading.wav", tapeLoading()});
    sounds.push_back({folder / "negative1.wav", refusalBuzz()});
    for (int i = 6; i <= 8; ++i) sounds.push_back({data / ("gfx/race/oldschool/audio/c" + std::to_string(i) + ".wav"), rasp(i - 6)});
    sounds.push_back({folder / "music/intro2rock.ogg", menuTune()});
    // The betting shop and the bedsit.
    const std::filesystem::path shop = data / "gfx/race/oldschool/audio";
    sounds.push_back({shop / "bar1.ogg", shopLoop(false)});
    sounds.push_back({shop / "bar2.ogg", shopLoop(true)});
    for (int i = 1; i <= 15; ++i)
        if (i < 6 || i > 8) sounds.push_back({shop / ("c" + std::to_string(i) + ".wav"), shopNoise(i)});
    for (int i = 1; i <= 3; ++i) sounds.push_back({shop / ("yb" + std::to_string(i) + ".wav"), bookieCall(i)});
    const int walkRoots[4] = {0, 5, 7, 0}, takeawayRoots[4] = {-3, 2, -5, 0}, beachRoots[4] = {-7, -2, 0, -7};
    sounds.push_back({folder / "music/walking1.ogg",
                      walkingTune({{12, 1}, {14, 0.5}, {16, 0.5}, {19, 1}, {16, 1}, {17, 1}, {21, 1}, {19, 2},
                                   {16, 1}, {14, 1}, {12, 0.5}, {14, 0.5}, {16, 1}, {12, 2}, {kRest, 2}},
                                  walkRoots, 112, 1001, 0.05)});
    sounds.push_back({folder / "music/takeaway1.ogg",
                      walkingTune({{9, 0.5}, {12, 0.5}, {16, 1}, {14, 0.5}, {12, 0.5}, {14, 2}, {11, 0.5}, {14, 0.5},
                                   {17, 1}, {16, 0.5}, {14, 0.5}, {12, 2}, {9, 1}, {12, 1}, {9, 2}, {kRest, 2}},
                                  takeawayRoots, 124, 1002, 0.1)});
    const int pubRoots[4] = {-2, 3, 5, -2};
    sounds.push_back({folder / "music/pub1.ogg",
                      walkingTune({{10, 1}, {10, 0.5}, {12, 0.5}, {14, 1}, {10, 1}, {15, 1.5}, {14, 0.5}, {12, 2},
                                   {12, 1}, {14, 0.5}, {15, 0.5}, {17, 1}, {14, 1}, {10, 2}, {kRest, 2}},
                                  pubRoots, 132, 1004, 0.08)});
    sounds.push_back({folder / "music/dead.ogg", deadTune()});
    sounds.push_back({folder / "music/walking_beach.ogg",
                      walkingTune({{5, 2}, {9, 1}, {12, 1}, {10, 2}, {7, 2}, {9, 2}, {5, 1}, {7, 1}, {5, 4}}, beachRoots, 88, 1003, 0.15)});
    for (int part = 1; part <= 4; ++part) sounds.push_back({folder / ("music/speccy" + std::to_string(part) + ".ogg"), speccyTape(part)});
    sounds.push_back({folder / "music/s1.ogg", radioStatic(1)});
    sounds.push_back({folder / "music/s2.ogg", radioStatic(2)});
    sounds.push_back({folder / "music/static1.ogg", radioStatic(3)});
    for (const char* name : {"burp1", "burp2", "drink1", "eat1", "pig1", "snore1", "snore2", "snore3", "snore4"})
        sounds.push_back({folder / (std::string(name) + ".wav"), bodyNoise(name)});
    sounds.push_back({folder / "doubleup.wav", doubleUp()});
    sounds.push_back({folder / "woncoins.wav", coins(14, 1101)});
    sounds.push_back({folder / "woncoins_small.wav", coins(5, 1102)});
    sounds.push_back({folder / "surf.ogg", surf()});
    for (int level = 1; level <= 3; ++level)
        for (const char kind : kCrowdCueKinds)
            for (int variant = 1; variant <= kCrowdCueVariants; ++variant)
                sounds.push_back({folder / "comm" / (std::to_string(level) + "_" + kind + std::to_string(variant) + ".wav"),
                                  crowdCue(level, kind, variant)});
    // The player's own music goes here; the folder starts empty.
    std::filesystem::create_directories(folder / "mymusic");
    for (const auto& [path, samples] : sounds) {
        std::filesystem::create_directories(path.parent_path());
        const bool written = path.extension() == ".ogg" ? writeOgg(path, samples) : writeWav(path, samples);
        if (!written) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
