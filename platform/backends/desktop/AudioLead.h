// AudioLead.h: how far the sound queued for a device runs ahead of it, and the pace that keeps it there.
#pragma once

namespace platform {

// The device takes sound in chunks on its own clock; the game hands over one frame's sound per frame
// on the frame clock. The lead (sound queued, not yet taken) must always hold a chunk when the
// device asks, however the frames fall, so it is kept near a target of one frame, two chunks and a
// margin. The two clocks never run quite alike (SDL's disk driver takes its chunks 1.6% fast): the
// pace, the share of the nominal rate the next frame's sound is made at, follows the smoothed lead
// back to the target, and its slow part learns the clocks' drift. The sound is stretched, never
// cut or padded, except at the start and after the device ran dry (the game stalled): then the
// frame's sound is padded with silence before it, or only its newest part kept, so that the lead
// starts at the target and the sound plays in step with the picture.
class AudioLead {
public:
    // What to do with the frame's sound before it is queued (at most one of the two is non-zero).
    struct Plan {
        double silenceSeconds { 0 }; // Silence to queue first.
        double dropSeconds { 0 }; // Seconds to leave out from its start.
    };

    // chunkSeconds: the length of the device's chunks.
    explicit AudioLead(double chunkSeconds);

    // Called with the seconds still queued and the length of the frame's sound about to be queued.
    Plan beforeQueue(double queuedSeconds, double frameSeconds);
    // For the next frame's sound: kept within 1 ± maximumCorrection.
    double pace() const { return m_pace; }
    double targetSeconds() const;

    static constexpr double maximumCorrection = 0.05;

private:
    double m_chunkSeconds;
    double m_frameSeconds { 0 }; // Smoothed.
    double m_lead { 0 }; // Smoothed, after queuing.
    double m_drift { 0 }; // The slow part of the correction.
    double m_pace { 1 };
    bool m_started { false };
};

} // namespace platform
