#pragma once
// What the sound layer asks of a device. The layer itself keeps every voice's state (gain,
// fade, pitch, clock) so that game logic reads the same values whatever the device; a
// backend only makes it heard and, when it can, reports where playback really is.

#include "platform/audio/decode.hpp"

#include <functional>
#include <memory>
#include <string>

namespace audio::detail {

// What a voice should sound like right now.
struct Mix {
    double gain = 1;   // voice gain x emitter gain (distance and master gain not included)
    double pitch = 1;  // voice pitch x emitter pitch
    bool loop = false;
    bool paused = false;
    bool positional = false;  // played through an emitter
    double x = 0, y = 0, z = 0;
    double reference = 0, maximum = 1, factor = 0;
    bool operator==(const Mix&) const = default;
};

// The sound a voice plays, with a way to reach its file's bytes.
struct SoundRef {
    int number = -1;
    bool stream = false;  // long music: decoded while it plays instead of all at once
    SoundFormat format;
    std::function<std::shared_ptr<const Bytes>()> bytes;
};

class Device {
public:
    virtual ~Device() = default;
    // True when sound is really heard.
    virtual bool audible() const = 0;
    virtual void start(int voice, const SoundRef& sound, const Mix& mix, double position) = 0;
    virtual void stop(int voice) = 0;
    virtual void apply(int voice, const Mix& mix) = 0;
    virtual void seek(int voice, double seconds) = 0;
    // Where playback of the voice is (seconds) and whether it has ended. False when the
    // backend has no opinion (then the layer's own clock stands).
    virtual bool poll(int voice, double& position, bool& ended) = 0;
    virtual void set_listener(double x, double y, double z) = 0;
    virtual void set_master_gain(double gain) = 0;
    // Once per frame, after the voices were applied: keeps streams fed.
    virtual void update() = 0;
};

// Plays nothing; the layer's clocks are the truth.
std::unique_ptr<Device> make_silent_device();

// Opens an OpenAL device (empty name: the default). Null, with a reason, when it cannot.
std::unique_ptr<Device> make_openal_device(const std::string& device, std::string& error,
                                             std::function<void(const std::string&)> log);

}  // namespace audio::detail
