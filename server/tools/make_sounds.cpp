// Synthesizes the two panel sounds as WAV files at build time: a knob or button click
// (a short, bright tick) and a toggle switch (a sharper snap with a low thump after it).
// Deterministic: the same files on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int RATE = 22050;

struct Noise {
    std::uint32_t state = 0x2545F491;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// A decaying burst of filtered noise with a ringing tone in it.
void burst(std::vector<double>& out, double at, double seconds, double tone, double decay, double level, Noise& noise) {
    const auto start = static_cast<std::size_t>(at * RATE);
    const auto count = static_cast<std::size_t>(seconds * RATE);
    if (out.size() < start + count) out.resize(start + count, 0.0);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double envelope = std::exp(-t * decay);
        low += 0.35 * (noise.next() - low);
        out[start + i] += level * envelope * (0.6 * low + 0.4 * std::sin(2 * M_PI * tone * t));
    }
}

void write_wav(const char* file, const std::vector<double>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double s : samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    if (!out) {
        std::cerr << file << ": cannot write\n";
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sounds <click.wav> <switch.wav>\n";
        return 2;
    }
    Noise noise;
    std::vector<double> click;
    burst(click, 0.0, 0.030, 3200, 260, 0.8, noise);
    burst(click, 0.004, 0.020, 1800, 300, 0.4, noise);
    write_wav(argv[1], click);

    std::vector<double> toggle;
    burst(toggle, 0.0, 0.025, 4200, 220, 0.9, noise);
    burst(toggle, 0.012, 0.060, 140, 70, 0.7, noise);
    burst(toggle, 0.014, 0.030, 2400, 240, 0.5, noise);
    write_wav(argv[2], toggle);
    return 0;
}
