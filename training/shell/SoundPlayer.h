#pragma once
// Two WAV images played from memory on one channel: starting a sound stops the one still
// playing, and nothing waits for the end. Without a sound device nothing plays.

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace qx {

class TSoundPlayer {
public:
    enum TSound { Computer = 0, User = 1 };

    TSoundPlayer() = default;
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Opens the sound output on first use; false when there is none.
    bool Open();
    // The bytes of a WAV file (kept while the player lives); a file that is no playable
    // WAV plays nothing.
    void Load(TSound which, std::string bytes);
    void Play(TSound which);
    bool Playable(TSound which) const { return chunks_[which] != nullptr; }

private:
    bool open_ = false, tried_ = false;
    std::string data_[2];
    Mix_Chunk* chunks_[2] = {nullptr, nullptr};
};

} // namespace qx
