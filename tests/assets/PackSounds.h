// The sounds of the asset pack by kind, and their decoded samples with the levels the checks
// measure: decoding goes through SDL_mixer, as the game's own playback does.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class SoundKind { Music, Loop, Effect, Voice };

extern const std::vector<std::pair<std::string, SoundKind>> kPackSounds;

// Mono float samples at `rate` Hz of the sound file at `path`; empty (with the reason in `error`)
// when it does not decode.
std::vector<float> DecodeSound(const std::string& path, int rate, std::string& error);

double Decibels(double amplitude);
double PeakDb(const std::vector<float>& pcm);
double MeanOf(const std::vector<float>& pcm);
// RMS of the 50 ms blocks within 20 dB of the loudest one: the level of the part that is heard,
// blind to a tail of silence.
double ActiveRmsDb(const std::vector<float>& pcm, int rate);

// Writes 16-bit mono PCM WAV; returns whether it worked.
bool WriteWav(const std::string& path, const std::vector<float>& pcm, int rate);
