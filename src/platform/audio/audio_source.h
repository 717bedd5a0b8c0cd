#pragma once
// AudioSource: plays clips (file stems under assets/sounds) from its
// object. A spatial source is heard at the object's position and quieter
// with distance; any other is heard evenly (ambience, the player's own
// sounds). Its volume is kept within 0..1: a value outside is clamped when
// set, from a scene or from code.
//
// A spatial source is at full volume within minDistance of the listener and
// fades as minDistance / distance out to maxDistance, where it holds at
// minDistance / maxDistance (Audio::DistanceGain). Both are read as each
// play starts (a playing clip keeps the range it began with); a minDistance
// under 0.01 m reads as 0.01 m, and a maxDistance under minDistance as
// minDistance, which leaves the source unfaded.
//
// Play() restarts `clip`; isPlaying is true until the clip's length has
// passed in unscaled time (for a loop, until Stop()). PlayOneShot(clip,
// scale) plays another clip over it at volume x scale (the volume at the
// moment it starts), leaving `clip` and isPlaying alone. Stop() and
// disabling the component silence both. With playOnAwake, Play() runs
// whenever the component is enabled (nothing happens while `clip` is
// empty). Every play is reported (audio.h).

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = true;
  bool spatial = false;
  float minDistance = Audio::kReferenceDistance;  // metres
  float maxDistance = Audio::kMaxDistance;        // metres

  float volume() const { return volume_; }
  /// Clamps to 0..1; a playing `clip` follows at once.
  void SetVolume(float volume);

  void Play();
  void Stop();
  void PlayOneShot(const std::string& shot) { PlayOneShot(shot, 1.0f); }
  void PlayOneShot(const std::string& shot, float volumeScale);
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1;
  int voice_ = 0;
  std::vector<int> oneShots_;
};

}  // namespace platform
