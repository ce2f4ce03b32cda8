// soundgen: synthesises the sound bank's numbered effects as 16-bit mono WAV files: GUI clicks
// and chimes, loops of crowd, wind and rain, thuds, thunder, whip cracks and finish roars.
// Usage: soundgen <data folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <data folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "audio";
    std::filesystem::create_directories(folder);
    for (int id = 1; id <= kEffectCount; ++id) {
        if (!writeWav(folder / (std::to_string(id) + ".wav"), effect(id))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / (std::to_string(id) + ".wav")).string().c_str());
            return 1;
        }
    }
    return 0;
}
