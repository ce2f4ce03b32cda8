// The process-wide state of the framework's sound: the device with its primary buffer and 3D
// listener, the volume and pan tables, the two lists of sounds, the stream lock and the streaming
// thread. Shared by the sample and stream halves of KSound.
#pragma once

#include <atomic>

#include "framework/core/KList.h"
#include "framework/core/KSysLock.h"
#include "platform/audio/dsound.h"

class KSound;
class KSysThread;

constexpr int kSoundVolumeSteps = 101;  // 0..100
constexpr int kSoundPanRange = 99;      // -99..99
constexpr long kSoundSilence = -10000;

struct KSoundDevice {
    static bool started;
    static bool suspended;
    static IDirectSound* device;
    static IDirectSoundBuffer* primary;
    static IDirectSound3DListener* listener;
    static long volumeTable[kSoundVolumeSteps];
    static long panTable[2 * kSoundPanRange + 1];
    static long sampleVolume;
    static long streamVolume;
    static float rolloff;
    // The two lists are never destroyed, so that sounds that outlive the statics at exit can leave them.
    static KList<KSound>& idle();
    static KList<KSound>& playing();
    static KSysLock* lock;
    static KSysThread* thread;
    static std::atomic<bool> stop;

    static void start();
    static void buildTables();
    static void streamLoop(void* userData, std::int32_t userParam);
    // Runs change under the stream lock (or alone, once the sound is shut down and no thread runs).
    template <class Change>
    static void withLock(Change change);
    static long volume(long index);  // index clamped to 0..99
    static long pan(long value);     // value clamped to -99..99
};

template <class Change>
void KSoundDevice::withLock(Change change) {
    if (!lock) {
        change();
        return;
    }
    KSysLockHold hold(*lock);
    change();
}
