// Sound table, SDL_mixer decoding, level measures and the WAV writer of the asset checks.
#include "tests/assets/PackSounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

// Names the pack's sounds with their kinds, decodes a sound file to mono float samples, measures
// levels and writes samples out as WAV. DecodeSound opens the mixer on first use and leaves it
// open for later calls; SDL_mixer then converts the file to the device's format, and Resample
// follows when another rate is asked for. The measures work on plain sample vectors and keep no
// state, and those that give a level turn it into decibels through Decibels.
const std::vector<std::pair<std::string, SoundKind>> kPackSounds = {
    {"bg_sound.mp3", SoundKind::Music},
    {"BBQskewer.mp3", SoundKind::Loop},
    {"tap button.mp3", SoundKind::Effect},
    {"button_general.mp3", SoundKind::Effect},
    {"choose.mp3", SoundKind::Effect},
    {"stickfood.mp3", SoundKind::Effect},
    {"ingredients_fly_in.mp3", SoundKind::Effect},
    {"add sugar.mp3", SoundKind::Effect},
    {"decoration_sprinkle.mp3", SoundKind::Effect},
    {"particle_sparkle.mp3", SoundKind::Effect},
    {"award stick_in.mp3", SoundKind::Effect},
    {"all star .mp3", SoundKind::Effect},
    {"loading_3.mp3", SoundKind::Effect},
    {"eating.mp3", SoundKind::Effect},
    {"title.mp3", SoundKind::Voice},
    {"i look so doffrents.mp3", SoundKind::Voice},
    {"i loved it.mp3", SoundKind::Voice},
    {"its amazing.mp3", SoundKind::Voice},
    {"its beautiful.mp3", SoundKind::Voice},
    {"its much better now.mp3", SoundKind::Voice},
    {"wow.mp3", SoundKind::Voice},
};

namespace {

constexpr int kDecodeRate = 44100;

// SDL_mixer converts what it loads to the format of the open device: float mono at 44.1 kHz.
// Nothing is played, so the silent driver serves on any machine.
bool OpenMixer(std::string& error) {
    // SDL picks its driver when the audio system starts, so the hint has to come before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Non-zero means a device is already open, as on a second DecodeSound; it is used again
    // instead of being opened twice.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) return true;
    // The last 0 allows no change of format, so chunks arrive as the 32-bit float mono asked for,
    // which DecodeSound relies on when it casts the bytes.
    if (Mix_OpenAudioDevice(kDecodeRate, AUDIO_F32SYS, 1, 1024, nullptr, 0) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        return false;
    }
    return true;
}

// Windowed-sinc resampling with its cut-off under the lower rate's Nyquist frequency, so that the
// highs of a 44.1 kHz sound do not fold into the band a recogniser listens to.
std::vector<float> Resample(const std::vector<float>& pcm, int rate) {
    // Source samples per output sample. For 16000 Hz it is 2.75625, which makes the cut-off 0.9 /
    // 2.75625 = 0.327 of 22050 Hz, about 7200 Hz and under the new limit of 8000, and the filter
    // reaches 44.1 samples to each side.
    const double step = static_cast<double>(kDecodeRate) / rate;
    const double cutoff = 0.9 * std::min(1.0, 1.0 / step); // of the source's Nyquist frequency
    const double half_width = 16.0 * std::max(1.0, step);  // source samples each side
    const auto out_size = static_cast<size_t>(static_cast<double>(pcm.size()) / step);
    std::vector<float> out(out_size);
    for (size_t n = 0; n < out_size; ++n) {
        const double centre = static_cast<double>(n) * step;
        const auto first = static_cast<long>(std::ceil(centre - half_width));
        const auto last = static_cast<long>(std::floor(centre + half_width));
        double sum = 0.0;
        // Positions before the start or past the end are skipped and so count as silence.
        for (long k = std::max(first, 0L); k <= last && k < static_cast<long>(pcm.size()); ++k) {
            const double t = static_cast<double>(k) - centre;
            const double x = M_PI * cutoff * t;
            // sin(x) / x tends to 1 at the centre, where the division itself would be 0 / 0.
            const double sinc = t == 0.0 ? 1.0 : std::sin(x) / x;
            // A Blackman window: 0.42 + 0.5 + 0.08 = 1 at the centre and 0.42 - 0.5 + 0.08 = 0 at
            // the edges, so the cut-off sinc ends without a step.
            const double window = 0.42 + 0.5 * std::cos(M_PI * t / half_width) +
                                  0.08 * std::cos(2.0 * M_PI * t / half_width);
            // The factor `cutoff` makes up for the wider sinc, keeping the overall gain near 1.
            sum += pcm[static_cast<size_t>(k)] * cutoff * sinc * window;
        }
        out[n] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace

std::vector<float> DecodeSound(const std::string& path, int rate, std::string& error) {
    if (!OpenMixer(error)) return {};
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = std::string("does not decode: ") + Mix_GetError();
        return {};
    }
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    // alen counts bytes, so 400 of them are 100 samples. They are copied because the chunk's
    // buffer goes with Mix_FreeChunk.
    std::vector<float> pcm(samples, samples + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return rate == kDecodeRate ? pcm : Resample(pcm, rate);
}

double Decibels(double amplitude) {
    // Full scale 1.0 is 0 dB and 0.5 about -6. The lower bound keeps silence finite, at -180 dB,
    // where log10(0) would give minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double PeakDb(const std::vector<float>& pcm) {
    float peak = 0.0f;
    for (float s : pcm)
        peak = std::max(peak, std::fabs(s));
    return Decibels(peak);
}

// Samples are summed with their sign, so a sound centred on zero gives about 0 and a constant
// offset shows. An empty sound gives 0 instead of dividing by zero.
double MeanOf(const std::vector<float>& pcm) {
    double sum = 0.0;
    for (float s : pcm)
        sum += s;
    return pcm.empty() ? 0.0 : sum / static_cast<double>(pcm.size());
}

double ActiveRmsDb(const std::vector<float>& pcm, int rate) {
    // 2205 samples at 44100 Hz. The rate must be at least 20, or the block would be empty and the
    // loop would not advance.
    const size_t block = static_cast<size_t>(rate / 20);
    std::vector<double> power;
    // A last, incomplete block is left out; a sound shorter than one block has no power values and
    // returns -180 dB.
    for (size_t start = 0; start + block <= pcm.size(); start += block) {
        double sum = 0.0;
        for (size_t i = start; i < start + block; ++i)
            sum += double(pcm[i]) * pcm[i];
        power.push_back(sum / static_cast<double>(block));
    }
    if (power.empty()) return Decibels(0.0);
    // These are powers, so 20 dB is a factor of 100, not 10. Blocks with powers 0.25, 0.01 and
    // 0.0001 give a floor of 0.0025: the first two count, their mean is 0.13 and the result about
    // -8.9 dB.
    const double floor = *std::max_element(power.begin(), power.end()) / 100.0; // 20 dB down
    double sum = 0.0;
    size_t heard = 0;
    for (double p : power) {
        if (p < floor) continue;
        sum += p;
        ++heard;
    }
    // `heard` is at least 1, since the loudest block passes its own floor; in pure silence the
    // floor is 0 and each block passes.
    return Decibels(std::sqrt(sum / static_cast<double>(heard)));
}

bool WriteWav(const std::string& path, const std::vector<float>& pcm, int rate) {
    // Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
    auto put = [](std::ofstream& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    put(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; the three must agree with
    // 16-bit mono.
    put(out, static_cast<uint32_t>(rate) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, data_bytes, 4);
    for (float s : pcm) {
        // Clamped before scaling, because 1.2 would become 39320 and not fit in 16 bits. The range
        // is symmetric: -1.0 gives -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(out, static_cast<uint16_t>(v), 2);
    }
    // A stream stays failed once it has failed, so this one check also covers a path that could
    // not be opened.
    return static_cast<bool>(out);
}
