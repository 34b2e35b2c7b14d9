/*
 * Plays two WAV images through SDL_mixer on one channel, opening audio lazily on the first
 * non-empty Load; chunks are decoded from the kept bytes, and the destructor halts playback before
 * freeing them and closing audio.
 */
#include "training/shell/SoundPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace qx {

TSoundPlayer::~TSoundPlayer() {
    // Halting first, so no chunk is freed while the mixer still plays it.
    if (open_) Mix_HaltChannel(-1);
    for (Mix_Chunk*& c : chunks_) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool TSoundPlayer::Open() {
    // Opening is tried once; after a failure every later call returns false without retrying.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    open_ = true;
    return true;
}

void TSoundPlayer::Load(TSound which, std::string bytes) {
    if (chunks_[which]) Mix_FreeChunk(chunks_[which]);
    chunks_[which] = nullptr;
    data_[which] = std::move(bytes);
    // An empty image or no device leaves the chunk null, so Play does nothing and Playable reports
    // false.
    if (data_[which].empty() || !Open()) return;
    SDL_RWops* rw = SDL_RWFromConstMem(data_[which].data(), static_cast<int>(data_[which].size()));
    if (rw) chunks_[which] = Mix_LoadWAV_RW(rw, 1);
}

void TSoundPlayer::Play(TSound which) {
    // Channel 0 is the only one: playing on it replaces what it played.
    if (open_ && chunks_[which]) Mix_PlayChannel(0, chunks_[which], 0);
}

} // namespace qx
